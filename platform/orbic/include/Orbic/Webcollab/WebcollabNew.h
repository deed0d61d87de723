#pragma once

// The web collaboration built on the screen-capture library: what the user can share (displays, applications,
// chosen windows), the chosen target, the windows kept out of the picture, and the user's own share, whose pictures
// are taken asynchronously while it runs. A picture that cannot be taken (the display went away, the window
// closed, the capture failed) ends the share with stoppedForContentDestroyed().

#include <Orbic/Webcollab/WebcollabBase.h>

#include <GlintClient/Future.h>
#include <GlintClient/ScrapingObject.h>

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>

class QTimer;

namespace Orbic {
namespace Webcollab {

// Capture targets of one kind as a list: role "scraper" (the GlintClient::ScrapingObject), "name".
class ScraperModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ScraperRole = Qt::UserRole + 1, NameRole };

    explicit ScraperModel(QObject* parent = nullptr);
    ~ScraperModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the targets (the model takes them over and deletes the old ones).
    void setScrapers(const QList<GlintClient::ScrapingObject*>& scrapers);
    GlintClient::ScrapingObject* scraperAt(int row) const;
    Q_INVOKABLE int count() const { return m_scrapers.size(); }

private:
    QList<GlintClient::ScrapingObject*> m_scrapers;
};

// The windows the user picks to share, and the windows kept out of every picture (by native window id).
class WindowModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* windowScraper READ windowScraperObject CONSTANT)

public:
    explicit WindowModel(QObject* parent = nullptr);
    ~WindowModel() override;

    GlintClient::ScrapingObject* windowScraper() const { return m_windowScraper; }
    void updateSuppressionList(long long windowId, bool suppress);
    QSet<long long> suppressionList() const { return m_suppressed; }

    Q_INVOKABLE void unSelectWindows();
    Q_INVOKABLE void setWindowsForScraping();
    Q_INVOKABLE void rollBackWindowSelection();

private:
    QObject* windowScraperObject() const;

    GlintClient::ScrapingObject* m_windowScraper = nullptr;
    QSet<long long> m_suppressed;
};

// The sharing session of the library; state 3 is ready.
class GlintSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)

public:
    explicit GlintSession(QObject* parent = nullptr);
    ~GlintSession() override;

    int getState() const { return m_state; }
    void setState(int state);

signals:
    void stateChanged();

private:
    int m_state = 3;
};

// Icons of the applications offered for sharing, by process id.
class ApplicationIcons : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationIcons(QObject* parent = nullptr);
    ~ApplicationIcons() override;

    QImage getApplicationIcon(long long pid) const;

signals:
    void iconLoaded(qlonglong pid);
};

class WebcollabNew : public WebcollabBase
{
    Q_OBJECT
    Q_PROPERTY(bool canStart READ canStart NOTIFY currentScraperChanged)
    Q_PROPERTY(QObject* currentScraper READ currentScraperObject WRITE setCurrentScraperObject NOTIFY
                   currentScraperChanged)
    Q_PROPERTY(QObject* displayScraperModel READ displayScraperModelObject CONSTANT)
    Q_PROPERTY(QObject* applicationScraperModel READ applicationScraperModelObject CONSTANT)
    Q_PROPERTY(QObject* windowModel READ windowModelObject CONSTANT)
    Q_PROPERTY(QObject* applicationIcons READ applicationIconsObject CONSTANT)

public:
    explicit WebcollabNew(QObject* parent = nullptr);
    ~WebcollabNew() override;

    // A target is chosen.
    bool canStart() const { return m_currentScraper != nullptr; }
    GlintClient::ScrapingObject* currentScraper() const { return m_currentScraper; }
    void setCurrentScraper(GlintClient::ScrapingObject* scraper);
    ScraperModel* displayScraperModel() const { return m_displays; }
    ScraperModel* applicationScraperModel() const { return m_applications; }
    WindowModel* getWindowModel() const { return m_windowModel; }
    GlintSession* getGlintSession() const { return m_glintSession; }
    ApplicationIcons* getApplicationIcons() const { return m_icons; }

    // The first display becomes the target.
    Q_INVOKABLE void setDefaultScraper();
    // The user is about to choose a target.
    void setPreparingShare();

    // Before the target selector opens: the displays and applications are looked up again.
    void refreshTargets();
    // While the selector is open over a running share, the share waits (paused).
    void suspendShare();
    // The owner closed the share controls: the share ends.
    void endShare();
    // A share waiting for the user's confirmation goes on.
    void continueShare();

    // The user's own share begins (the library's answer to a start or a granted pass).
    void beginOwnShare();

signals:
    void currentScraperChanged();

protected:
    void setState(int state) override;

private:
    QObject* currentScraperObject() const;
    void setCurrentScraperObject(QObject* scraper);
    QObject* displayScraperModelObject() const;
    QObject* applicationScraperModelObject() const;
    QObject* windowModelObject() const;
    QObject* applicationIconsObject() const;

    void readDisplays();
    void readApplications();
    void takePicture();
    void pictureTaken();
    void contentLost();

    ScraperModel* m_displays = nullptr;
    ScraperModel* m_applications = nullptr;
    WindowModel* m_windowModel = nullptr;
    GlintSession* m_glintSession = nullptr;
    ApplicationIcons* m_icons = nullptr;
    QPointer<GlintClient::ScrapingObject> m_currentScraper;
    QTimer* m_captureTimer = nullptr;
    QSharedPointer<GlintClient::Future<QImage>> m_pendingPicture;
};

// The web-collaboration controller of the newer kind: the shares of the signed-in session by id.
class WebcollabControllerNew : public QObject
{
    Q_OBJECT

public:
    explicit WebcollabControllerNew(QObject* parent = nullptr);
    ~WebcollabControllerNew() override;

    ApplicationIcons* getApplicationIcons() const { return m_icons; }
    // The web collaboration with the share id; null when there is none.
    WebcollabBase* getWebcollab(const QString& shareId) const;

    // The controller every web collaboration of this kind registers with.
    static WebcollabControllerNew* instance();

private:
    friend class WebcollabNew;
    ApplicationIcons* m_icons = nullptr;
    QList<QPointer<WebcollabNew>> m_webcollabs;
};

} // namespace Webcollab
} // namespace Orbic
