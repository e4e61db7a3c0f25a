#pragma once

#include "sync/upload/UploadRowText.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class UIButton;
class UploadRowWidget;
class QVBoxLayout;

// The grouped list of the upload screen: one section per record kind with a header (title and count
// badge) while it has records, rows 88 high on alternating strips, an optional row button and the
// row's 删除. A record is deleted in two steps, so that quick taps at one place never delete a second
// record laid out under the finger by the first: a swipe across a row, or in edit mode a tap on the
// round control at the row's left, brings out the row's 删除, and only 删除 deletes. One row's 删除 is
// out at a time; a press anywhere else in the list puts it back, and after a delete none is out.
class UploadTableView : public QScrollArea
{
    Q_OBJECT

public:
    struct Section {
        QString title;
        QList<UploadRow> rows;
        // "" for rows without a button.
        QString buttonTitle;
    };

    explicit UploadTableView(QWidget *parent = nullptr);

    void setSections(const QList<Section> &sections);
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // Rebuilds every row from the sections last set.
    void reloadData();
    // Rebuilds only these sections (the others keep their widgets); with fade, they fade in.
    void reloadSections(const QList<int> &sections, const QList<Section> &replacement, bool fade);

    bool isEditing() const { return m_editing; }
    // Shows or hides every row's delete control, indenting the rows' content for it; puts back any 删除 out.
    void setEditing(bool editing, bool animated);

    // The row's widget, its button (nullptr when none), its 删除 and its delete control.
    UploadRowWidget *rowWidget(int section, int row) const;
    UIButton *rowButton(int section, int row) const;
    UIButton *deleteButton(int section, int row) const;
    QAbstractButton *deleteControl(int section, int row) const;
    QWidget *sectionHeader(int section) const;

    // A row button was touched (its tag names the row).
    std::function<void(UIButton *button)> onRowButton;
    // The 删除 of a row was touched.
    std::function<void(int section, int row)> onCommitDelete;

    static constexpr int kHeaderHeight = 44;
    static constexpr int kRowHeight = 88;
    // How far edit mode moves a row's content right, for its delete control.
    static constexpr int kEditIndent = 44;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    QWidget *makeHeader(const Section &section, QWidget *parent) const;
    UploadRowWidget *makeRow(int section, int row, QWidget *parent);
    // Brings out the row's 删除 (putting back any other) or puts it back.
    void showDeleteConfirmation(UploadRowWidget *row, bool shown);
    // Sees the presses on the widget, which a button among them keeps from the row and the list.
    void watchPresses(QWidget *widget);
    // The row whose 删除 is out, nullptr when none is, or when that row is being destroyed.
    UploadRowWidget *confirmingRow() const;

    QList<Section> m_sections;
    QList<QPointer<QWidget>> m_headers;
    QList<QList<QPointer<UploadRowWidget>>> m_rows;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    bool m_editing = false;
    // Held as a plain widget and read through confirmingRow(): the list's filter sees events while the old rows are
    // destroyed, and a row being destroyed is no longer an UploadRowWidget to be cast to.
    QPointer<QWidget> m_confirming;
};

// One row: its strip, its content (texts and row button, indented in edit mode), the delete control that edit
// mode shows at its left and the 删除 that comes out at its right.
class UploadRowWidget : public QWidget
{
    Q_OBJECT

public:
    UploadRowWidget(int row, QWidget *parent = nullptr);

    // drawCell:rowNum:withTitle:withDetail: and drawOneCell:rowNum:withText:; both answer the title's frame, in
    // the content's coordinates.
    QRect drawCell(const QString &title, const QString &detail);
    QRect drawOneCell(const QString &text);

    // Holds the texts and the row button.
    QWidget *contentView() const { return m_content; }
    UIButton *rowButton() const { return m_rowButton; }
    void setRowButton(UIButton *button) { m_rowButton = button; }
    UIButton *deleteButton() const { return m_deleteButton; }
    QAbstractButton *deleteControl() const { return m_deleteControl; }
    // Edit mode: the delete control shows and the content moves right to make room for it.
    void setEditing(bool editing);
    // Shows or hides 删除; the delete control turns while it is out.
    void setDeleteShown(bool shown);
    bool isDeleteShown() const;

Q_SIGNALS:
    // A swipe, or a tap on the delete control, asks for 删除 to come out or go back.
    void deleteShownRequested(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();

    int m_row;
    bool m_editing = false;
    QWidget *m_content = nullptr;
    UIButton *m_rowButton = nullptr;
    UIButton *m_deleteButton = nullptr;
    QAbstractButton *m_deleteControl = nullptr;
};
