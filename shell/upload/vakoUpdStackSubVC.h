#pragma once

#include "shell/upload/UploadTableView.h"
#include "platform/ui/ViewController.h"
#include "sync/upload/UploadRowText.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <memory>

class DictManager;
class MainFrameServices;
class QLabel;
class QTextEdit;
class UIButton;
class UploadSubmitter;

// The upload queue (view 22): the seven offline record queues by kind, with delete, re-opening a queued
// record in the screen that wrote it, adding new offline records, and submitting everything in turn.
class vakoUpdStackSubVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoUpdStackSubVC(const QString &nibName = QStringLiteral("UpdStack_iPad"), QObject *parent = nullptr);
    ~vakoUpdStackSubVC() override;

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    MainFrameServices *delegateObj() const { return m_delegate; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Actions.
    void btnSubmitPress(QObject *sender = nullptr);
    void turnBack(QObject *sender = nullptr);
    void enterEditMode(QObject *sender = nullptr);
    void btnAddPress(QObject *sender = nullptr);
    void btnEditPress(UIButton *sender);
    // tableView:commitEditingStyle:forRowAtIndexPath: with the delete style.
    void commitDelete(int section, int row);

    void loadQueue();
    // Queue files that could not be read at the last loadQueue, in kind order.
    QStringList unreadableFiles() const { return m_unreadableFiles; }

    QStringList savedDataFiles() const { return m_savedDataFiles; }
    QStringList groupName() const { return m_groupName; }
    QList<QVariantList> tableData() const { return m_tableData; }
    UploadRowText::CodeMapping codeMapping() const { return m_codeMapping; }
    unsigned int groupIndex() const;

    UploadTableView *theTableView() const { return m_table; }
    QTextEdit *txtViewLog() const { return m_log; }
    QWidget *infoView() const { return m_infoView; }
    QWidget *toolbarView() const { return m_toolbar; }
    UIButton *btnEdit() const { return m_btnEdit; }
    // The "暂无上传记录." panel while it shows.
    QWidget *infoPanel() const { return m_infoPanel; }
    UploadSubmitter *submitter() const { return m_submitter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<UploadTableView::Section> sections() const;
    void reloadTable();
    void showEmptyPanel();
    void hideInfoPanel();
    void overlayGone();
    UIButton *toolbarButton(const QString &title, int x);

    MainFrameServices *m_delegate = nullptr;
    QStringList m_savedDataFiles;
    QStringList m_groupName;
    QList<QVariantList> m_tableData;
    UploadRowText::CodeMapping m_codeMapping;
    std::unique_ptr<DictManager> m_dictManager;
    UploadSubmitter *m_submitter = nullptr;

    UploadTableView *m_table = nullptr;
    QTextEdit *m_log = nullptr;
    QWidget *m_infoView = nullptr;
    QWidget *m_toolbar = nullptr;
    UIButton *m_btnEdit = nullptr;
    QPointer<QWidget> m_infoPanel;
    QStringList m_unreadableFiles;
    // The empty-queue panel waits for a verdict in the overlay to go.
    bool m_waitingForOverlay = false;
};
