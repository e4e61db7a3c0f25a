#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMargins>

// A button with per-state title, title colour, title shadow, image and background image, a plain
// background colour, a corner radius and an integer tag. States are the control-state numbers:
// 0 normal, 1 highlighted (pressed), 2 disabled, 4 selected; a state without its own value uses normal's.
// The image sits left of the title, both centred, each moved by its edge insets.
class UIButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum ControlState : uint { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

    explicit UIButton(QWidget *parent = nullptr);

    void setTitle(const QString &title, uint state = Normal);
    QString titleForState(uint state) const;
    QString currentTitle() const { return titleForState(currentState()); }
    void setTitleColor(const QColor &color, uint state = Normal);
    QColor titleColorForState(uint state) const;
    void setTitleShadowColor(const QColor &color, uint state = Normal);
    void setImage(const QImage &image, uint state = Normal);
    QImage imageForState(uint state) const;
    void setBackgroundImage(const QImage &image, uint state = Normal);
    QImage backgroundImageForState(uint state) const;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    void setCornerRadius(qreal radius);
    void setTitleFont(const QFont &font);
    void setImageEdgeInsets(const QMargins &insets);
    void setTitleEdgeInsets(const QMargins &insets);
    // Parts of a background image kept unstretched at its edges.
    void setBackgroundCapInsets(const QMargins &insets);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    uint currentState() const;
    QSize sizeHint() const override;
    // Where the current title is drawn: centred with the image, moved by the title insets, but
    // pulled back inside the button when the insets would push it past the right edge.
    QRect titleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T> T lookup(const QHash<uint, T> &map, uint state) const
    {
        if (map.contains(state))
            return map.value(state);
        return map.value(Normal);
    }

    QHash<uint, QString> m_titles;
    QHash<uint, QColor> m_titleColors;
    QHash<uint, QColor> m_shadowColors;
    QHash<uint, QImage> m_images;
    QHash<uint, QImage> m_backgrounds;
    QColor m_backgroundColor;
    qreal m_cornerRadius = 0;
    QMargins m_imageInsets;
    QMargins m_titleInsets;
    QMargins m_capInsets;
    bool m_selected = false;
    int m_tag = 0;
};
