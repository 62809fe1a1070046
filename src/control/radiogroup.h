#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed group of radio buttons of which exactly one is chosen, addressed by
// the position of its item. The buttons are named after the group with the
// item's 1-based position appended ("DurchgangRadioGroup1").
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& titel, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;

    // The object name of the group also names its buttons.
    void setNamen(const QString& name);

Q_SIGNALS:
    // The operator clicked an item.
    void geklickt(int index);

private:
    QButtonGroup* m_knoepfe;
};
