/*
 * Admits pastes and drops only when the source exists and carries text; anything else leaves the
 * box unchanged.
 */
#include "platform/ui/UITextView.h"

#include <QMimeData>

UITextView::UITextView(QWidget *parent) : SelectionDragEnds<QPlainTextEdit>(parent) {}

bool UITextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void UITextView::insertFromMimeData(const QMimeData *source)
{
    if (canInsertFromMimeData(source))
        QPlainTextEdit::insertFromMimeData(source);
}
