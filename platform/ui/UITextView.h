#pragma once

#include "platform/ui/SelectionDragEnds.h"

#include <QPlainTextEdit>

// The multi-line text box of every screen that takes typed text. It takes plain text only, and a paste or a
// drop that offers no text leaves the box as it was: the text control of some Qt versions reads the first
// format a clipboard offers without checking that there is one, and an empty clipboard (its owner gone, or
// nothing copied since login) would end the app with whatever the crew was typing.
// Its selection drag lasts only while the press it began with lasts (see SelectionDragEnds).
class UITextView : public SelectionDragEnds<QPlainTextEdit>
{
    Q_OBJECT

public:
    explicit UITextView(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
