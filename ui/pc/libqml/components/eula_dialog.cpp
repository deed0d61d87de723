/*
 * Keeps one agreement window, which instance() creates on first call; the guarded pointer clears
 * itself when that window is destroyed. Each of the scene's two buttons first records the answer
 * and then closes the window. handleClose reports whatever was recorded, which stays false if the
 * window is closed any other way.
 */
#include "eula_dialog.h"

#include "Utils/logging.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace QML {

QPointer<EulaDialog> EulaDialog::s_instance;

EulaDialog* EulaDialog::instance()
{
    if (!s_instance)
        s_instance = new EulaDialog();
    return s_instance;
}

EulaDialog::EulaDialog()
    : Window(false, true, nullptr)
{
    setWindowTitle2(tr("End User License Agreement"));
    APP_CHECK(loadQML(QStringLiteral("qrc:/windows/Eula/EulaPage.qml"), true));
    if (QQuickItem* root = rootObject()) {
        // The recording slot is connected before close, so the answer is already set when
        // handleClose emits it.
        CONNECT4(root, SIGNAL(closeClicked()), this, SLOT(onCloseClicked()));
        CONNECT4(root, SIGNAL(closeClicked()), this, SLOT(close()));
        CONNECT4(root, SIGNAL(licenceAccepted()), this, SLOT(onLicenceAccepted()));
        CONNECT4(root, SIGNAL(licenceAccepted()), this, SLOT(close()));
    }
}

EulaDialog::~EulaDialog()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QString EulaDialog::productName() const
{
    return QCoreApplication::applicationName();
}

QSize EulaDialog::minimumWindowSize() const
{
    return QSize(625, 450);
}

bool EulaDialog::handleClose()
{
    emit licenceAccepted(m_accepted);
    return true;
}

void EulaDialog::onCloseClicked()
{
    m_accepted = false;
}

void EulaDialog::onLicenceAccepted()
{
    m_accepted = true;
}

} // namespace QML
