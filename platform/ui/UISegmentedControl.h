#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

class QPushButton;

// A row of segments with one selected. Every change of selection, by touch or by code, goes through the
// virtual setSelectedSegmentIndex(), which ignores the index already selected and otherwise selects it
// and emits valueChanged(). The segments take the control's font, 15 px unless a screen sets another, so
// their titles read as well as the labels beside them.
class UISegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit UISegmentedControl(QWidget *parent = nullptr);
    UISegmentedControl(const QStringList &items, QWidget *parent = nullptr);

    int numberOfSegments() const { return int(m_titles.size()); }
    void insertSegmentWithTitle(const QString &title, int index, bool animated = false);
    void removeAllSegments();
    QString titleForSegmentAtIndex(int index) const { return m_titles.value(index); }
    void setTitle(const QString &title, int index);

    int selectedSegmentIndex() const { return m_selected; }
    virtual void setSelectedSegmentIndex(int index);

    void setTintColor(const QColor &color);
    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void refreshChecks();

    QStringList m_titles;
    QList<QPushButton *> m_buttons;
    int m_selected = -1;
    QColor m_tint = QColor(255, 255, 255);
};
