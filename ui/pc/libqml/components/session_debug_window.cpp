/*
 * Holds the session model shown by the scene and drops it when the model is destroyed.
 */
#include "libqml/components/session_debug_window.h"

#include "Utils/logging.h"

namespace QML {

SessionDebugWindow::SessionDebugWindow(QWindow* parent)
    : Window(false, true, parent)
{
}

SessionDebugWindow::~SessionDebugWindow() = default;

void SessionDebugWindow::setModel(QAbstractItemModel* model)
{
    if (model == m_model)
        return;
    // When the model's own destroyed() triggers this, its connections are left alone.
    if (m_model && sender() != m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model)
        CONNECT4(model, SIGNAL(destroyed()), this, SLOT(setModel()));
    emit modelChanged(model);
}

void SessionDebugWindow::setModel()
{
    setModel(nullptr);
}

} // namespace QML
