#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The sliding information panel: a rounded dark plate with an icon beside a title (and an optional
// subtitle) that a screen shows over an area and that goes by itself after a while. Touches pass through.
class SlidingInfoPanel : public QWidget
{
    Q_OBJECT

public:
    SlidingInfoPanel(const QString &title, const QString &subtitle, const QImage &icon, QWidget *parent);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }

    // Shows a panel of the given size centred in the host and deletes it after hideAfterMs (never when 0).
    static SlidingInfoPanel *showIn(QWidget *host, const QString &title, const QString &subtitle, const QImage &icon,
                                    int hideAfterMs, const QSize &size = QSize(300, 80));
    // Hides and deletes the panel now.
    void hidePanel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
    QImage m_icon;
};
