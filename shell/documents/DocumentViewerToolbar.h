#pragma once

#include "platform/ui/UIButton.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class DocumentViewerToolbar;

// Told of the toolbar's buttons.
class DocumentViewerToolbarDelegate
{
public:
    virtual ~DocumentViewerToolbarDelegate() = default;
    virtual void tappedInToolbarDoneButton(DocumentViewerToolbar *toolbar, UIButton *button) = 0;
    virtual void tappedInToolbarPrintButton(DocumentViewerToolbar *toolbar, UIButton *button) = 0;
    virtual void tappedInToolbarEmailButton(DocumentViewerToolbar *toolbar, UIButton *button) = 0;
    virtual void tappedInToolbarMarkButton(DocumentViewerToolbar *toolbar, UIButton *button) = 0;
    // The document-list button.
    virtual void tappedInToolbar(DocumentViewerToolbar *toolbar, UIButton *fileButton) = 0;
};

// The viewer's top bar: "Done" on the left, the title, and from the right edge inwards the document-list
// button, the bookmark button, the e-mail button (when mail can be sent and the file is small enough) and
// the print button (when printing is available). All buttons are 30 high at 8 from the top.
class DocumentViewerToolbar : public QWidget
{
    Q_OBJECT

public:
    DocumentViewerToolbar(const QRect &frame, const QString &title, bool showEmail, bool showPrint,
                          QWidget *parent = nullptr);

    void setDelegate(DocumentViewerToolbarDelegate *delegate) { m_delegate = delegate; }
    DocumentViewerToolbarDelegate *delegate() const { return m_delegate; }
    // The bookmark button shows whether the page is marked.
    void setBookmarkState(bool marked);

    void fileButtonTapped(UIButton *button);

    UIButton *doneButton() const { return m_done; }
    UIButton *fileButton() const { return m_file; }
    UIButton *markButton() const { return m_mark; }
    UIButton *emailButton() const { return m_email; }
    UIButton *printButton() const { return m_print; }
    QLabel *titleLabel() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutButtons();

    DocumentViewerToolbarDelegate *m_delegate = nullptr;
    QPointer<UIButton> m_done;
    QPointer<UIButton> m_file;
    QPointer<UIButton> m_mark;
    QPointer<UIButton> m_email;
    QPointer<UIButton> m_print;
    QPointer<QLabel> m_title;
};
