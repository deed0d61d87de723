#pragma once

// Multi-selection for the QML lists. A QML ListView has no selection of its own: each list gets a handler that
// keeps the selection in a QItemSelectionModel over the list's model, turns clicks with Ctrl and Shift into
// selection changes, keeps the view's current row in step and hands the selection to QML.
//
// Rows carry their item kind in role 311 (0 header, 1 contact, 2 active communication, 3 participant, 4 history
// entry) and their object in the role the subclass names. Headers are never part of a selection.

// QList<QObject*> is declared a meta type by the QML headers: every file must see that before using it.
#include <QQmlContext>
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Utils {

class SelectionHandlerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> selection READ selection CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    // The role of the item kind and the header kind.
    static const int KItemKindRole = 311;
    static const int KHeaderKind = 0;

    SelectionHandlerBase(QAbstractItemModel* model, QItemSelectionModel* selectionModel, QObject* parent);
    ~SelectionHandlerBase() override;

    // The selected rows' objects, in the selection model's order, without headers, null objects or repeats.
    QList<QObject*> selection() const;
    // The current row; -1 when there is none.
    int currentIndex() const;
    // Makes a selectable row current (and the only selected row); for a row that cannot be selected (a header,
    // or a row past either end) steps to the next selectable row in the direction of travel.
    void setCurrentIndex(int row);

    // A click on a row: Shift selects the range from the current row (or row 0), Ctrl adds or toggles.
    Q_INVOKABLE void select(int index, int modifiers);
    Q_INVOKABLE void clearSelection();

    // The selection as text (some lists have none and give an empty text).
    Q_INVOKABLE virtual QString selectionAsString() const = 0;
    // The role that holds a row's object.
    virtual int objectRole() const = 0;
    // Whether a row may be selected.
    virtual bool isSelectable(const QModelIndex& index) const = 0;

    // The keyboard modifiers of the last select() call (Qt modifier bits).
    int lastModifiers() const { return m_modifiers; }
    // Selects the first selectable row above or below the current one (from row 0 when there is none); nothing
    // when there is none, no wrapping at either end.
    void selectAdjacent(bool up);
    // Selects exactly the rows whose objects are in the list.
    void setSelection(const QList<QObject*>& objects);

    QAbstractItemModel* model() const { return m_model; }
    QItemSelectionModel* selectionModel() const { return m_selectionModel; }

signals:
    void currentIndexChanged();

protected:
    // Selects one row: toggles it (with Ctrl) or makes it the only selected row.
    void selectIndex(int row, bool toggle);
    // The row's object in objectRole(); null for an invalid row.
    QObject* objectAt(const QModelIndex& index) const;

private:
    QPointer<QAbstractItemModel> m_model;
    QPointer<QItemSelectionModel> m_selectionModel;
    int m_modifiers = 0;
};

} // namespace Utils
