#pragma once

#include "sync/upload/UploadRowText.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>

class UIButton;
class UploadRowWidget;
class QVBoxLayout;

// The grouped list of the upload screen: one section per record kind with a header (title and count
// badge) while it has records, rows 88 high on alternating strips, an optional row button and the
// delete button that edit mode or a swipe across a row brings out.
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
    void setEditing(bool editing, bool animated);

    // The row's widget, its button (nullptr when none) and its delete button.
    UploadRowWidget *rowWidget(int section, int row) const;
    UIButton *rowButton(int section, int row) const;
    UIButton *deleteButton(int section, int row) const;
    QWidget *sectionHeader(int section) const;

    // A row button was touched (its tag names the row).
    std::function<void(UIButton *button)> onRowButton;
    // The delete button of a row was touched.
    std::function<void(int section, int row)> onCommitDelete;

    static constexpr int kHeaderHeight = 44;
    static constexpr int kRowHeight = 88;

private:
    void rebuild();
    QWidget *makeHeader(const Section &section, QWidget *parent) const;
    UploadRowWidget *makeRow(int section, int row, QWidget *parent);

    QList<Section> m_sections;
    QList<QPointer<QWidget>> m_headers;
    QList<QList<QPointer<UploadRowWidget>>> m_rows;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    bool m_editing = false;
};

// One row: its strip, texts, row button and delete button.
class UploadRowWidget : public QWidget
{
    Q_OBJECT

public:
    UploadRowWidget(int row, QWidget *parent = nullptr);

    // drawCell:rowNum:withTitle:withDetail: and drawOneCell:rowNum:withText:; both answer the title's frame.
    QRect drawCell(const QString &title, const QString &detail);
    QRect drawOneCell(const QString &text);

    UIButton *rowButton() const { return m_rowButton; }
    void setRowButton(UIButton *button) { m_rowButton = button; }
    UIButton *deleteButton() const { return m_deleteButton; }
    void setDeleteButton(UIButton *button) { m_deleteButton = button; }
    // Shows or hides the delete button (edit mode or a swipe).
    void setDeleteShown(bool shown);
    bool isDeleteShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_row;
    UIButton *m_rowButton = nullptr;
    UIButton *m_deleteButton = nullptr;
};
