/*
 * Implements the QML list selection on top of a QItemSelectionModel. Clicks and keyboard steps
 * come in through select(), setCurrentIndex() and selectAdjacent(), and each of them ends in the
 * selection model. selection() reads that model back as the rows' objects. Both models are held
 * through QPointer, so every method checks them before use, and rows whose KItemKindRole value is
 * the header kind are skipped both when reading and when setting a selection by object.
 */
#include "Utils/selection_handler_base.h"

#include "Utils/logging.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

namespace Utils {

SelectionHandlerBase::SelectionHandlerBase(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                                           QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_selectionModel(selectionModel)
{
    APP_ASSERT_RETURN(m_model && m_selectionModel);
    // Any removal of rows drops the whole selection: a selection must never name a row that has gone.
    CONNECT4(m_model, SIGNAL(rowsAboutToBeRemoved(QModelIndex,int,int)), m_selectionModel, SLOT(clearSelection()));
    // Relays the selection model's current-row changes as the notify signal of the QML
    // currentIndex property, so a bound view follows clicks and keyboard steps.
    CONNECT4(m_selectionModel, SIGNAL(currentChanged(QModelIndex,QModelIndex)), this, SIGNAL(currentIndexChanged()));
}

SelectionHandlerBase::~SelectionHandlerBase() = default;

QList<QObject*> SelectionHandlerBase::selection() const
{
    QList<QObject*> objects;
    if (!m_selectionModel)
        return objects;
    const QModelIndexList selected = m_selectionModel->selectedIndexes();
    for (const QModelIndex& index : selected) {
        if (index.data(KItemKindRole).toInt() == KHeaderKind)
            continue;
        QObject* object = objectAt(index);
        // A row appears in selectedIndexes() once per selected column, and rows may share an
        // object, so each object is kept only once.
        if (object && !objects.contains(object))
            objects.append(object);
    }
    return objects;
}

int SelectionHandlerBase::currentIndex() const
{
    if (!m_selectionModel)
        return -1;
    const QModelIndex current = m_selectionModel->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SelectionHandlerBase::setCurrentIndex(int row)
{
    APP_ASSERT_RETURN(m_model && m_selectionModel);
    const int count = m_model->rowCount();
    // A view whose model has emptied writes -1: there is nothing to step to.
    if (count <= 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Only a row the model flags selectable is taken as it is; ClearAndSelect makes it current and
    // the only selected row.
    if (index.isValid() && (m_model->flags(index) & Qt::ItemIsSelectable)) {
        m_selectionModel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // Otherwise the direction comes from the current row. Example: with current 1, count 5 and a
    // header at row 2, (1+1)%5 = 2 matches, so the search runs downward; the same write with
    // current 3 runs upward. With no current row, row 0 counts as downward.
    const bool down = row == (currentIndex() + 1) % count;
    selectAdjacent(!down);
}

void SelectionHandlerBase::select(int index, int modifiers)
{
    // Recorded before the checks, so lastModifiers() also reflects a click that is then rejected.
    m_modifiers = modifiers;
    APP_ASSERT_RETURN(m_model && m_selectionModel);
    const QModelIndex clicked = m_model->index(index, 0);
    if (!clicked.isValid()) {
        APP_LOG(3) << "No row " << index << " to select";
        return;
    }
    const bool control = modifiers & Qt::ControlModifier;
    if (modifiers & Qt::ShiftModifier) {
        const QModelIndex current = m_selectionModel->currentIndex();
        const QModelIndex anchor = current.isValid() ? current : m_model->index(0, 0);
        // Ctrl+Shift adds the range to the selection and Shift alone replaces it. Example: with
        // current 2, a Shift-click on 5 selects rows 2 to 5, and row 2 stays current.
        m_selectionModel->select(QItemSelection(anchor, clicked),
                                 control ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
        // A range keeps its anchor, so that the next Shift-click extends from the same row.
        if (m_selectionModel->selectedIndexes().size() == 1)
            m_selectionModel->setCurrentIndex(clicked, QItemSelectionModel::NoUpdate);
        return;
    }
    selectIndex(index, control);
    // NoUpdate moves the current row without touching the selection, so the clicked row becomes
    // the anchor of the next Shift-click.
    m_selectionModel->setCurrentIndex(clicked, QItemSelectionModel::NoUpdate);
}

void SelectionHandlerBase::clearSelection()
{
    APP_ASSERT_RETURN(m_selectionModel);
    // clear() also drops the current index, so currentIndex() reads -1 afterwards and a later
    // Shift-click anchors at row 0.
    m_selectionModel->clear();
}

void SelectionHandlerBase::setSelection(const QList<QObject*>& objects)
{
    APP_ASSERT_RETURN(m_model && m_selectionModel);
    const int count = m_model->rowCount();
    if (count <= 0)
        return;
    m_selectionModel->clear();
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (!index.isValid() || index.data(KItemKindRole).toInt() == KHeaderKind)
            continue;
        if (objects.contains(objectAt(index))) {
            APP_LOG(2) << "Selecting index: " << row;
            // On a freshly cleared model, toggling only adds, so every row holding a listed object
            // is selected. Listed objects that have no row are ignored, and the current row is
            // left at none.
            selectIndex(row, true);
        }
    }
}

void SelectionHandlerBase::selectIndex(int row, bool toggle)
{
    APP_ASSERT_RETURN(m_model && m_selectionModel);
    const QModelIndex index = m_model->index(row, 0);
    if (!toggle) {
        m_selectionModel->select(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    m_selectionModel->select(index, m_selectionModel->isSelected(index) ? QItemSelectionModel::Deselect
                                                                        : QItemSelectionModel::Select);
}

void SelectionHandlerBase::selectAdjacent(bool up)
{
    APP_ASSERT_RETURN(m_model && m_selectionModel);
    const int count = m_model->rowCount();
    if (count <= 0)
        return;
    const int step = up ? -1 : 1;
    // With no current row the start counts as row 0, and the search begins one step away from it.
    const int start = qMax(0, currentIndex());
    for (int row = start + step; row >= 0 && row < count; row += step) {
        if (isSelectable(m_model->index(row, 0))) {
            // A plain click with no modifiers makes the found row the only selected row and the
            // current row, and it resets lastModifiers() to 0.
            select(row, 0);
            return;
        }
    }
}

QObject* SelectionHandlerBase::objectAt(const QModelIndex& index) const
{
    return index.isValid() ? index.data(objectRole()).value<QObject*>() : nullptr;
}

} // namespace Utils
