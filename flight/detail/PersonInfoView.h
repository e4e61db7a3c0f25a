#pragma once

#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

// The personal details of the passenger detail pane's first tab. The flag icons go into imgIconView,
// right to left from its frame width (iconFrameWidth()); the view leaves room for the first icon just
// past that edge. lblSection and lblConsign keep their own texts.
class PersonInfoView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonInfoView(QWidget *parent = nullptr);

    QPointer<QLabel> lblCabin;
    QPointer<QLabel> lblGender;
    QPointer<QLabel> lblFood;
    QPointer<QLabel> lblPhone;
    QPointer<QTextEdit> txtChange;
    QPointer<QLabel> lblEMail;
    QPointer<QLabel> lblSpecial;
    QPointer<QLabel> lblHasBaby;
    QPointer<QLabel> lblisChild;
    QPointer<QWidget> imgIconView;
    QPointer<QLabel> lblSection;
    QPointer<QLabel> lblConsign;

    // The width the flag icons are placed against.
    int iconFrameWidth() const { return m_iconFrameWidth; }
    // Sets the holder's frame width (the holder itself is one icon wider).
    void setIconFrameWidth(int width);

private:
    int m_iconFrameWidth = 0;
};
