/*
 * A fixed-size window for newly announced add-ins whose visibility follows the model it is given.
 * Each row insertion or removal in that model runs onModelChanged, which shows and activates the
 * window while any rows exist and hides it when none are left.
 */
#include "connector_notification.h"

#include "Utils/logging.h"

#include <QAbstractItemModel>

namespace QML {

ConnectorNotification::ConnectorNotification(QAbstractItemModel* addinsModel, QWindow* parent)
    : Window(true, true, parent)
    , m_addinsModel(addinsModel)
{
    if (m_addinsModel) {
        CONNECT3(this, m_addinsModel, SIGNAL(rowsInserted(QModelIndex,int,int)), SLOT(onModelChanged()));
        CONNECT3(this, m_addinsModel, SIGNAL(rowsRemoved(QModelIndex,int,int)), SLOT(onModelChanged()));
    }
    setFlag(Qt::WindowMinimizeButtonHint, false);
    setMinimumSize(QSize(360, 200));
    // Equal minimum and maximum sizes keep the window at 360x200.
    setMaximumSize(QSize(360, 200));
    setTitle(tr("New Add-ins"));
    APP_ASSERT_RETURN(loadQML(QStringLiteral("qrc:/windows/ConnectorNotification/ConnectorList.qml"), false));
    // The initial check shows the window at once when the model already has rows at construction.
    onModelChanged();
}

void ConnectorNotification::onModelChanged()
{
    Lattix::Core::Logging::CTraceScope trace("QML::ConnectorNotification::onModelChanged", __FILE__, __LINE__, false,
                                             "AppLogger");
    // A null model counts as zero rows and hides the window. Because the pointer is a QPointer, a
    // model deleted later does too.
    const int count = m_addinsModel ? m_addinsModel->rowCount() : 0;
    if (count > 0)
        showAndActivate();
    else
        hide();
}

} // namespace QML
