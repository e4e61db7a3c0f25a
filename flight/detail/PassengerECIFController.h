#pragma once

#include "flight/detail/EcifLayout.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/ViewController.h"
#include "store/records/PassengerEntity.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/ServiceEvent.h"

#include <QPointer>
#include <QVariantList>

#include <optional>
#include <variant>

class MainFrameServices;

// One history tab of the passenger detail pane: preferences, baggage, service events (a page each),
// the function buttons, or complaints (a page each). Made anew at every tab selection; reads its records
// once, when its view loads.
class PassengerECIFController : public ViewController
{
    Q_OBJECT

public:
    using Records = std::variant<QList<_PsgPreference>, QList<_ServiceEvent>, QList<_PsgComplain>>;

    explicit PassengerECIFController(QObject *parent = nullptr);

    int viewType() const { return m_viewType; }
    void setViewType(int viewType) { m_viewType = viewType; }
    MainFrameServices *delegateObj() const { return m_delegateObj; }
    void setDelegateObj(MainFrameServices *frame) { m_delegateObj = frame; }
    const _PassengerEntity &passengerInfoEntity() const { return m_passengerInfoEntity; }
    // The records read; nullopt when the query gave none (the empty state is shown).
    const std::optional<Records> &viewData() const { return m_viewData; }
    PagingScrollView *ECIFview() const { return m_ECIFview; }

    void loadView() override;
    void viewDidLoad() override;

    // Reads the records of the view type for the passenger.
    void loadECIFInfo();
    // Builds the view type's content in the scroll view.
    void displayData();

    void addPref();
    void addSvcEvent();
    void addMember();
    void openFFPStore();

private:
    void run(EcifLayout::Action action);
    void showEmptyState();
    void showPreferences(const QList<_PsgPreference> &records);
    void showBaggage();
    void showFunctions();
    template <typename Record> void showPages(const QList<Record> &records);

    int m_viewType = 0;
    _PassengerEntity m_passengerInfoEntity;
    std::optional<Records> m_viewData;
    QPointer<PagingScrollView> m_ECIFview;
    MainFrameServices *m_delegateObj = nullptr;
};
