#pragma once

class PagingScrollView;

// A form whose view is a paging scroll view that the screen opening it sizes (the enrolment form).
class ScrollingForm
{
public:
    virtual ~ScrollingForm() = default;
    virtual PagingScrollView *scrollView() = 0;
    // Asks whether to leave the form and leaves it when the crew agrees.
    virtual void btnBackTouched(QObject *sender = nullptr) = 0;
};
