#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class UIButton;

// An item of the recycling sheet, as a row (576 × 90) or a tile (175 × 175): its number, name and loaded
// quantity, and the quantity to take back kept in step across a stepper, a slider and a text field. The item
// leaves the sheet in two steps, so that a quick second tap on the ✕ never takes off the item laid out under
// the finger by the first: the ✕ brings out 移除 beside it (a tap on the ✕ again puts it back), and only 移除
// takes the item off.
class vakoRecycleCellView : public QFrame
{
    Q_OBJECT

public:
    enum class Kind { Row, Tile };
    static QSize sizeFor(Kind kind);

    explicit vakoRecycleCellView(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QLabel *lblNbr() const { return m_lblNbr; }
    QLabel *lblMatName() const { return m_lblMatName; }
    QLabel *lblProNum() const { return m_lblProNum; }
    QLineEdit *tfNumberOfMatReturn() const { return m_tfNumberOfMatReturn; }
    QLabel *lblUnitOfMatReturn() const { return m_lblUnitOfMatReturn; }
    // Holds the quantity and its limits; the crew steps it with the two halves below.
    QSpinBox *stepper() const { return m_stepper; }
    QPushButton *stepDownButton() const { return m_stepDown; }
    QPushButton *stepUpButton() const { return m_stepUp; }
    QSlider *slider() const { return m_slider; }
    UIButton *btnRemove() const { return m_btnRemove; }
    UIButton *btnConfirmRemove() const { return m_btnConfirmRemove; }

    // Shows the slider (greatest quantity) or hides and detaches it.
    void setSliderShown(bool shown);
    // Brings out 移除 or puts it back.
    void setRemoveShown(bool shown);
    bool isRemoveShown() const;

Q_SIGNALS:
    // The quantity to take back changed to the text (stepper or slider moved, or the field was edited).
    void quantityChanged(const QString &recNum);
    // A tap on the ✕ asks for 移除 to come out or go back.
    void removeShownRequested(bool shown);
    // 移除 was tapped.
    void removeTapped();

private:
    void stepDidChange(int value, QObject *sender);
    void valueDidChange();

    Kind m_kind;
    QLabel *m_lblNbr = nullptr;
    QLabel *m_lblMatName = nullptr;
    QLabel *m_lblProNum = nullptr;
    QLineEdit *m_tfNumberOfMatReturn = nullptr;
    QLabel *m_lblUnitOfMatReturn = nullptr;
    QSpinBox *m_stepper = nullptr;
    QPushButton *m_stepDown = nullptr;
    QPushButton *m_stepUp = nullptr;
    QSlider *m_slider = nullptr;
    UIButton *m_btnRemove = nullptr;
    UIButton *m_btnConfirmRemove = nullptr;
};
