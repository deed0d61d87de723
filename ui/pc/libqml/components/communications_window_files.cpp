// The communications window's files and room details: files dropped on the window or chosen in the chat are offered
// to the session (refused by extension, or when they are no file that can be sent), a sound file is played into
// the call through a copy that lives as long as the playback may read it, and the details pane shows the Vu Devo
// information of the session's contact.

#include "Utils/vudevo_helper.h"
#include "libqml/components/communications_window.h"

#include "Dialogs/message_window.h"
#include "Utils/dropped_files.h"
#include "Models/Chat/message_model.h"
#include "Providers/factory.h"
#include "Utils/logging.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Data/FTAdapter.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryFile>

namespace QML {

namespace {

const int KConfigForbiddenExtensions = 202;
const int KConfigEmptyWithoutRoomText = 85;
const int KConfigHideModeratorPin = 83;

using Utils::DroppedFiles::oneLine;

// The suffix a temporary copy may carry: letters and digits only, so that no part of a strange name reaches the
// temporary folder's file name.
QString safeSuffix(const QString& suffix)
{
    QString safe;
    for (const QChar c : suffix) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            safe.append(c);
    }
    return safe.left(16);
}

} // namespace

QList<QUrl> CommunicationsWindow::acceptedFilesToTransfer(const QList<QUrl>& urls)
{
    QList<QUrl> accepted;
    Orbic::Controllers::FtController* files = m_SessionManager ? m_SessionManager->ftController() : nullptr;
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        if (!files || files->isAcceptedFile(path))
            accepted.append(url);
        else
            APP_LOG(2) << "Rejected sending of the file " << oneLine(path) << " because of a forbidden extension";
    }
    return accepted;
}

void CommunicationsWindow::handleDroppedFiles(QList<QUrl> urls)
{
    if (!m_Session)
        return;
    // What cannot be sent at all (no local file, a folder, an empty file, a file over the service's limit) is
    // told to the user by name; what is left goes through the extension check.
    QList<QUrl> files;
    QStringList unusable;
    const Orbic::Configuration::Config* config = m_SessionManager ? m_SessionManager->configuration() : nullptr;
    for (const QUrl& url : qAsConst(urls)) {
        QString reason;
        switch (Utils::DroppedFiles::check(url, config)) {
        case Utils::DroppedFiles::Verdict::Sendable:
            break;
        case Utils::DroppedFiles::Verdict::NotFound:
            reason = tr("%1 (not found)");
            break;
        case Utils::DroppedFiles::Verdict::Folder:
            reason = tr("%1 (a folder)");
            break;
        case Utils::DroppedFiles::Verdict::Empty:
            reason = tr("%1 (empty)");
            break;
        case Utils::DroppedFiles::Verdict::TooLarge:
            reason = tr("%1 (too large)");
            break;
        }
        if (reason.isEmpty()) {
            files.append(url);
            continue;
        }
        const QString name = Utils::DroppedFiles::shownName(url);
        APP_LOG(2) << "Not sending " << name << ": it is no file that can be sent";
        unusable.append(reason.arg(name));
    }

    const QList<QUrl> accepted = acceptedFilesToTransfer(files);
    for (const QUrl& url : accepted) {
        APP_LOG(2) << "File URL Path: " << oneLine(url.toString());
        m_Session->fileDropped(url);
    }
    if (accepted.size() < files.size() && m_MessageModel)
        m_MessageModel->onFtRejectedByExtension();
    if (!unusable.isEmpty())
        Dialogs::MessageWindow::showWarning(
            tr("Files Not Sent", "ERROR TITLE for These files cannot be sent:"),
            tr("These files cannot be sent:\n\n%1", "ERROR DESCRIPTION These files cannot be sent:")
                .arg(unusable.join(QLatin1Char('\n'))),
            m_Factory && m_Factory->isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
}

void CommunicationsWindow::fileSelected(QUrl file)
{
    Orbic::Controllers::ChatInterface* chat = m_Session ? m_Session->getChat() : nullptr;
    if (!chat)
        return;
    emit startFileTransfer(chat, file.toLocalFile());
}

void CommunicationsWindow::insertFileIntoCall(QString path)
{
    if (path.isEmpty()) {
        auto* dialog = new QFileDialog(nullptr, tr("Select File to Send..."), QString(), tr("*.wav *.amr"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        CONNECT4(dialog, SIGNAL(fileSelected( const QString & )), this, SLOT(fileSelectedToInsert( const QString & )));
        dialog->show();
        return;
    }
    if (!m_Session)
        return;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0 || info.size() > KLargestSoundFile) {
        APP_LOG(3) << "Not playing " << oneLine(path) << " into the call: no sound file that can be played";
        Dialogs::MessageWindow::showWarning(
            tr("Sound Not Played", "ERROR TITLE for The file cannot be played into the call."),
            tr("The file cannot be played into the call: %1", "ERROR DESCRIPTION The file cannot be played into the call.")
                .arg(oneLine(info.fileName())),
            m_Factory && m_Factory->isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
        return;
    }

    const QString suffix = safeSuffix(info.suffix());
    auto* copy = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/sound_XXXXXX")
                                        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix),
                                    this);
    QFile source(path);
    if (!copy->open() || !source.open(QIODevice::ReadOnly)) {
        APP_LOG(3) << "No copy of " << oneLine(path) << " for the call";
        delete copy;
        return;
    }
    // The whole file is written and closed before anyone is told its name: the engine reads it from the start.
    bool written = true;
    while (written && !source.atEnd()) {
        const QByteArray chunk = source.read(64 * 1024);
        written = !chunk.isEmpty() && copy->write(chunk) == chunk.size();
    }
    source.close();
    written = written && copy->flush();
    copy->close();
    if (!written) {
        APP_LOG(3) << "Copying " << oneLine(path) << " for the call failed";
        delete copy;
        return;
    }
    releaseSoundCopy();
    m_SoundCopy = copy;
    emit startPlayingFileIntoCall(copy->fileName());
}

void CommunicationsWindow::releaseSoundCopy()
{
    delete m_SoundCopy.data();
    m_SoundCopy = nullptr;
}

QString CommunicationsWindow::soundCopyPath() const
{
    return m_SoundCopy ? m_SoundCopy->fileName() : QString();
}

void CommunicationsWindow::fileSelectedToInsert(QString fname)
{
    emit startPlayingFileIntoCall(fname);
}

void CommunicationsWindow::showProhibitedExtensionsClicked()
{
    const Orbic::Configuration::Config* config = m_SessionManager ? m_SessionManager->configuration() : nullptr;
    const QStringList extensions = config ? config->value(KConfigForbiddenExtensions).toStringList() : QStringList();
    Dialogs::MessageWindow::showWarning(tr("File Type Not Allowed"),
                                        tr("Following file types are not allowed\n\n%1").arg(extensions.join(QStringLiteral(", "))),
                                        m_Factory && m_Factory->isWindowAlwaysOnTop(), QDialogButtonBox::Ok, nullptr);
}

QUrl CommunicationsWindow::getHomePath()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

QString CommunicationsWindow::getVuDevoInfo()
{
    auto* contact = m_Session ? qobject_cast<Orbic::Contacts::IContact*>(m_Session->getContact()) : nullptr;
    if (!contact)
        return QString();
    const Orbic::Configuration::Config* config = m_SessionManager ? m_SessionManager->configuration() : nullptr;
    // The details pane has its own heading.
    return Utils::VuDevoHelper::getVuDevoInfo(Orbic::Contacts::ContactPtr(contact),
                                              config && config->value(KConfigEmptyWithoutRoomText).toBool(),
                                              config && config->value(KConfigHideModeratorPin).toBool(), true);
}

} // namespace QML
