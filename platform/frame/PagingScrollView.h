#pragma once

#include <QScrollArea>
#include <QSize>

// A scroll view as a hosting screen configures it: paging by whole view heights, scrolling on or off,
// scroll indicators, and the size of the content it scrolls. The enrolment form's view is one; the main
// frame sets it up before showing the form.
class PagingScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit PagingScrollView(QWidget *parent = nullptr);

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    void setShowsIndicators(bool shows);
    bool showsIndicators() const { return m_indicators; }
    // The content widget takes this size.
    QSize contentSize() const;
    void setContentSize(const QSize &size);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_indicators = true;
};
