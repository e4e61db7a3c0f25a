#pragma once

#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QSize>

class QVariantAnimation;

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

    // Where the content is scrolled to (x and y of the visible top-left corner in the content).
    QPoint contentOffset() const;
    // Scrolls to an offset (kept within the content), animated over 0.3 s or at once.
    void setContentOffset(const QPoint &offset, bool animated);

Q_SIGNALS:
    // The content came to rest after the crew moved it (a paging step ended).
    void didEndDecelerating();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_indicators = true;
    QPointer<QVariantAnimation> m_offsetAnimation;
};
