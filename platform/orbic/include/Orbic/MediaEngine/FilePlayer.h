#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace MediaEngine {

// One sound file of the media engine, made by the audio handler's createFilePlayer(). The caller owns it.
class FilePlayer : public QObject
{
    Q_OBJECT

public:
    explicit FilePlayer(const QString& path, QObject* parent = nullptr);
    ~FilePlayer() override;

    QString path() const { return m_path; }

    // Starts the sound from its beginning, once or (`repeat`) until stop(); false when it cannot start (no output
    // device, a file that cannot be read).
    virtual bool play(bool repeat) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

private:
    QString m_path;
};

} // namespace MediaEngine
} // namespace Orbic
