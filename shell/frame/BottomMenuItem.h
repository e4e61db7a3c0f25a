#pragma once

#include <QString>

// One entry of the bottom menu: the view number it asks for (also the button's tag), its title and
// its icon number in the menu icon sheet.
class BottomMenuItem
{
public:
    BottomMenuItem() = default;
    BottomMenuItem(int index, const QString &title, int icon); // initWithItem:title:icon:
    static BottomMenuItem itemWithId(int index, const QString &title, int icon);

    int index() const { return m_index; }
    QString description() const { return m_description; }
    int icon() const { return m_icon; }

private:
    int m_index = 0;
    QString m_description;
    int m_icon = 0;
};
