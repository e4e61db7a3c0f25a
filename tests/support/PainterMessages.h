#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what Qt says of its painters failing (a paint device taken, a painter not active) while it lives: a frame
// drawn through a failed painter lacks what it should hold. Other messages go on as before.
struct PainterMessages {
    static inline QStringList *current = nullptr;
    static inline QtMessageHandler previous = nullptr;
    QStringList said;
    PainterMessages()
    {
        current = &said;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (current && text.contains(QLatin1String("QPainter")))
                current->append(text);
            else if (previous)
                previous(type, context, text);
        });
    }
    ~PainterMessages()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    PainterMessages(const PainterMessages &) = delete;
    PainterMessages &operator=(const PainterMessages &) = delete;
};
