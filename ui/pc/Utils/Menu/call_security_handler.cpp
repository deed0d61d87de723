/*
 * Fills a menu with one checkable entry per row of a classifications model and keeps the checks in
 * step with it. onModelChanged rebuilds the whole menu from the model. onDataChanged only re-reads
 * each row's check state, matching menu entries to model rows by position. The constructor builds
 * the menu once, so it starts populated.
 */
#include "Utils/Menu/call_security_handler.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/logging.h"

namespace Utils {

CallSecurityHandler::CallSecurityHandler(Menu::MenuModel* menu, QAbstractItemModel* model, QObject* parent)
    : QObject(parent)
    , m_Menu(menu)
    , m_Model(model)
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this) << " menu: " << static_cast<const QObject*>(menu);
    // With a null model no signals are connected, and the initial build stops at its assertion.
    if (model) {
        CONNECT4(model, SIGNAL(dataChanged( const QModelIndex &, const QModelIndex & )), this, SLOT(onDataChanged()));
        CONNECT4(model, SIGNAL(modelReset()), this, SLOT(onModelChanged()));
    }
    onModelChanged();
}

CallSecurityHandler::~CallSecurityHandler()
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
}

void CallSecurityHandler::onModelChanged()
{
    APP_ASSERT_RETURN(m_Model);
    APP_ASSERT_RETURN(m_Menu);
    APP_LOG(2) << "menu: " << static_cast<const QObject*>(m_Menu.data());
    m_Menu->clear();
    for (int i = 0; i < m_Model->rowCount(); ++i) {
        const QModelIndex index = m_Model->index(i, 0);
        const QString name = index.data(Qt::DisplayRole).toString();
        const bool checked = index.data(CurrentRole).toBool();
        APP_LOG(2) << name << " / is checked: " << checked;
        // Entries are appended in row order, so entry i stands for model row i, which
        // onDataChanged relies on.
        Menu::MenuItem* entry = m_Menu->createMenuItem(QString());
        entry->setText(name);
        entry->setIsCheckable(true);
        entry->setIsChecked(checked);
        m_Menu->addMenuItem(entry, -1);
    }
}

void CallSecurityHandler::onDataChanged()
{
    APP_ASSERT_RETURN(m_Model);
    APP_ASSERT_RETURN(m_Menu);
    // A count mismatch is only logged. Each row still updates the entry at its index, and missing
    // entries are skipped.
    APP_CHECK(m_Model->rowCount() == m_Menu->rowCount());
    for (int i = 0; i < m_Model->rowCount(); ++i) {
        Menu::MenuItem* entry = m_Menu->getItemAt(i);
        if (!entry) {
            APP_LOG(4) << "menuItem failed. Continuing with failed assertion";
            continue;
        }
        entry->setIsChecked(m_Model->index(i, 0).data(CurrentRole).toBool());
    }
}

} // namespace Utils
