#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

// An icon sheet: one picture among the resources cut into icons of one size, numbered row by row.
class ImageResources
{
public:
    ImageResources() = default;
    virtual ~ImageResources() = default;

    // The icon with that number; a null image when the sheet holds no such icon (negative numbers included).
    QImage getIcon(qint64 index) const;
    // Replaces the icons by the tiles of a sheet cut at iconSize.
    void loadFromImage(const QImage &sheet);

    QList<QImage> iconSets() const { return m_iconSets; }
    QString iconSetName() const { return m_iconSetName; }
    uint count() const { return m_count; }
    uint numberOfColumns() const { return m_numberOfColumns; }
    uint numberOfRows() const { return m_numberOfRows; }
    QSizeF iconSize() const { return m_iconSize; }

protected:
    // Fixes the sheet's values, then loads the sheet from the resources and cuts it.
    void setUp(const QString &iconSetName, const QSizeF &iconSize, uint columns, uint rows);

private:
    QList<QImage> m_iconSets;
    QString m_iconSetName;
    uint m_count = 0;
    uint m_numberOfColumns = 0;
    uint m_numberOfRows = 0;
    QSizeF m_iconSize;
};

// Top bar: connection, battery and notice icons.
class TopBarIcons : public ImageResources
{
public:
    TopBarIcons();
};

// Bottom menu icons.
class MenuIcons : public ImageResources
{
public:
    MenuIcons();
};

// Passenger tag icons, also the mode screen's lock.
class TagIcons : public ImageResources
{
public:
    TagIcons();
    using ImageResources::getIcon;
    // The icon scaled to the size; an empty (transparent) image of that size when there is no such icon.
    QImage getIcon(qint64 index, const QSizeF &newSize) const;
    // Draws the image into a fresh transparent bitmap of the size at the screen's scale.
    static QImage imageWithImage(const QImage &image, const QSizeF &newSize);
};
