#pragma once
// Containers: the class library's panel, group box and radio group.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

enum class TBevel { bvNone, bvLowered, bvRaised };

// Panel: a coloured frame with an optional centred caption. It fills itself whole (unless
// its colour is clNone), so what lies beneath is not painted again when it or one of its
// children repaints; a setter that changes nothing repaints nothing.
class TPanel : public QFrame, public TControl {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& t);
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    void SetBevelOuter(TBevel b);

    // A left press and release inside.
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_caption;
    TColor m_color = clBtnFace;
    TClickTracker m_click;
};

// Group box with a caption and a font colour for its own text; setting the colour it
// already has repaints nothing.
class TGroupBox : public QGroupBox, public TControl {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return title(); }
    void SetCaption(const QString& t) { setTitle(t); }
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor c);

private:
    TColor m_fontColor = clWindowText;
};

// Radio group: Items in Columns, ItemIndex the checked one (-1 none). Checking
// another item, by the user or by SetItemIndex, runs OnClick; setting the index it
// already has, -1, or an index outside the items runs nothing.
class TRadioGroup : public QGroupBox, public TControl {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return title(); }
    void SetCaption(const QString& t) { setTitle(t); }
    QStringList Items() const { return m_items; }
    void SetItems(const QStringList& items);
    int Columns() const { return m_columns; }
    void SetColumns(int n);
    int ItemIndex() const { return m_index; }
    void SetItemIndex(int index);
    // The user clicks item i.
    void UserClickItem(int index);

    TNotifyEvent OnClick;

private:
    void rebuild();
    void check(int index);
    QStringList m_items;
    QList<QRadioButton*> m_buttons;
    QButtonGroup* m_group;
    QGridLayout* m_grid;
    int m_columns = 1;
    int m_index = -1;
    bool m_building = false;
};
