#pragma once

#include "platform/ui/ViewController.h"
#include "sales/shopping/ShoppingItem.h"

#include <QImage>
#include <QPointer>

#include "platform/seams/CameraBarcodeSource.h"
class MainFrameServices;
class QLabel;
class QPlainTextEdit;
class UIButton;
class vakoShoppingVC;

// The barcode scanner: shows what the camera reads, as a product when it is one; with a shopping screen
// behind it, its add button puts the product into the cart. Also a tab of its own (view 24).
class vakoBarCodeScanVC : public ViewController
{
    Q_OBJECT

public:
    explicit vakoBarCodeScanVC(const QString &nibName = QStringLiteral("BarCodeScan"), QObject *parent = nullptr);
    ~vakoBarCodeScanVC() override;

    void setDelegateObj(MainFrameServices *mainFrame) { m_delegate = mainFrame; }
    void setDispatcher(vakoShoppingVC *shopping) { m_dispatcher = shopping; }
    // The reader to use (the installed one unless set).
    void setCapture(CameraBarcodeSource *source) { m_capture = source; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void addToCart(QObject *sender = nullptr);
    void reScan(QObject *sender = nullptr);
    void close(QObject *sender = nullptr);

    // "扫描成功！\n\n条码格式：<name> \n\n内容：\n<content>".
    static QString displayForResult(const QString &text, const QString &format,
                                    const std::optional<ShoppingItem> &product, bool withShop);

    bool isScanning() const { return m_scanning; }
    std::optional<ShoppingItem> productInfo() const { return m_productInfo; }
    QLabel *scanFrame() const { return m_scanFrame; }
    QPlainTextEdit *decodedLabel() const { return m_decodedLabel; }
    QWidget *resultBox() const { return m_resultBox; }
    UIButton *btnCart() const { return m_btnCart; }
    UIButton *btnRescan() const { return m_btnRescan; }
    UIButton *btnClose() const { return m_btnClose; }

protected:
    void resultArrived(const QString &text, const QString &format);

private:
    void startReader();
    void stopReader();
    CameraBarcodeSource *capture() const;

    MainFrameServices *m_delegate = nullptr;
    QPointer<vakoShoppingVC> m_dispatcher;
    QPointer<CameraBarcodeSource> m_capture;
    std::optional<ShoppingItem> m_productInfo;
    bool m_scanning = false;
    QMetaObject::Connection m_results;
    QMetaObject::Connection m_frames;

    QLabel *m_preview = nullptr;
    QLabel *m_scanFrame = nullptr;
    QPlainTextEdit *m_decodedLabel = nullptr;
    QWidget *m_resultBox = nullptr;
    UIButton *m_btnCart = nullptr;
    UIButton *m_btnRescan = nullptr;
    UIButton *m_btnClose = nullptr;
};
