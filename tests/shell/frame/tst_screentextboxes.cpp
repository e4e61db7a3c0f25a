// Every screen, shown as the application shows it with a synchronised flight: each multi-line box the crew
// can type into is the shared text box that ignores a paste offering no text, never a bare Qt text edit, which
// the Qt that Debian ships crashes in on such a paste; and every text view, those that only show text too, ends its
// selection drag with the press that began it. A box or view added later as a bare one fails here.
#include "tools/vako-screens/ScreenCatalog.h"
#include "tools/vako-screens/ScreenShow.h"

#include "platform/ui/SelectionDragEnds.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UITextView.h"
#include "shell/app/AppScreens.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>

class tst_ScreenTextBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Transition::setDurationScale(0);
        registerAppScreens();
    }

    void everyEditableMultiLineBoxIsTheSharedTextBox()
    {
        QStringList bare;
        QStringList dragsOn;
        QSet<QString> shared;
        for (const ScreenEntry &entry : screenCatalog()) {
            // The portal's pages are the web engine's: no Qt text box in them.
            if (entry.name.startsWith(QLatin1String("portal")))
                continue;
            showScreen(
                entry,
                [&](QWidget *) {
                    // Hidden ones too: a panel may show its box later.
                    for (QWidget *w : QApplication::allWidgets()) {
                        const QString name = entry.name + u' ' + QString::fromLatin1(w->metaObject()->className()) +
                                             u' ' + w->objectName();
                        if (qobject_cast<UITextView *>(w))
                            shared.insert(w->objectName());
                        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w); plain && !plain->isReadOnly())
                            bare << name;
                        else if (auto *rich = qobject_cast<QTextEdit *>(w); rich && !rich->isReadOnly())
                            bare << name;
                        if ((qobject_cast<QPlainTextEdit *>(w) &&
                             !dynamic_cast<SelectionDragEnds<QPlainTextEdit> *>(w)) ||
                            (qobject_cast<QTextBrowser *>(w) && !dynamic_cast<SelectionDragEnds<QTextBrowser> *>(w)) ||
                            (qobject_cast<QTextEdit *>(w) && !qobject_cast<QTextBrowser *>(w) &&
                             !dynamic_cast<SelectionDragEnds<QTextEdit> *>(w)))
                            dragsOn << name;
                    }
                },
                0.1);
        }
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u'\n')));
        QVERIFY2(dragsOn.isEmpty(), qPrintable(dragsOn.join(u'\n')));
        // The walk reached the screens that have such boxes.
        for (const char *box : {"feedbackText", "txtTaboo", "txtSpecRequest", "txtEventDescription", "txtAddress",
                                "tfDepict", "tfConsigneeAddress", "tfOrderRemark", "txtContent"})
            QVERIFY2(shared.contains(QLatin1String(box)), box);
    }
};

QTEST_MAIN(tst_ScreenTextBoxes)
#include "tst_screentextboxes.moc"
