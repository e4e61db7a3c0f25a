#include "forms/vakoMemberSubVC.h"

#include "platform/frame/MainFrameServices.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/UIAlertView.h"

#include <QLabel>
#include <QPointer>

vakoMemberSubVC::vakoMemberSubVC(const QString &nibName, QObject *parent)
    : PlaceholderScreen(nibName, QStringLiteral("快速入会"), parent)
{
}

void vakoMemberSubVC::loadView()
{
    auto *scroll = new PagingScrollView;
    scroll->resize(logicalSize());
    scroll->setObjectName(nibName());
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *label = new QLabel(title(), scroll->widget());
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setStyleSheet(QStringLiteral("color: white; font-size: 28pt;"));
    label->move(40, 40);
    label->adjustSize();
    setView(scroll);
}

PagingScrollView *vakoMemberSubVC::scrollView()
{
    return qobject_cast<PagingScrollView *>(view());
}

void vakoMemberSubVC::btnSaveClicked(QObject *) {}

void vakoMemberSubVC::btnBackTouched(QObject *)
{
    auto *alert = new UIAlertView(QStringLiteral("取消入会？"), QStringLiteral("会员信息将被清除！\n是否真的要退出？"),
                                  nullptr, QStringLiteral("点错了"), {QStringLiteral("立即退出")});
    QPointer<vakoMemberSubVC> self(this);
    connect(alert, &UIAlertView::dismissed, this, [self](int index) {
        if (!self || index != 1 || !self->m_delegate)
            return;
        if (self->m_rawData.isValid())
            self->m_delegate->switchView(22);
        else
            self->m_delegate->switchBack(self);
    });
    alert->show();
}
