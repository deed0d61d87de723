import QtQuick 2.3
import QtMultimedia 5.0

// A video voicemail played full screen. Space plays and pauses; Escape, a double click, a close request and the
// end of the media leave full screen, handing the position back first.
Rectangle {
    id: root
    color: dornStyle.darkBackground

    // Notes whether the video played (pausing it), stores its position in the entry and leaves full screen.
    function leaveFullScreen(atEnd) {
        var wasPlaying = video.playbackState === MediaPlayer.PlayingState
        if (wasPlaying)
            video.pause()
        var position = video.position
        rootWindow.setMediaPosition(position)
        var mediaAtEnd = atEnd === true || (video.duration > 0 && position >= video.duration)
        rootWindow.exitFullScreenAndHide(wasPlaying, mediaAtEnd)
    }

    Video {
        id: video
        objectName: "video"
        anchors.fill: parent
        focus: true
        source: rootWindow.mediaSource
        autoLoad: false

        Keys.onSpacePressed: {
            if (video.playbackState === MediaPlayer.PlayingState)
                video.pause()
            else
                video.play()
        }
        Keys.onEscapePressed: root.leaveFullScreen(false)
        onStopped: {
            if (rootWindow.visible)
                root.leaveFullScreen(video.status === MediaPlayer.EndOfMedia)
        }

        MouseArea {
            anchors.fill: parent
            onDoubleClicked: root.leaveFullScreen(false)
        }
    }

    Connections {
        target: rootWindow
        function onMediaPositionChanged(mediaPosition) { video.seek(mediaPosition) }
        function onPlayMedia() { video.play() }
    }
}
