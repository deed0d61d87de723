import QtQuick 2.3
import Velloro 2.0 as Velloro

Rectangle {
    width: 100
    height: 80
    color: "white"

    Velloro.Video {
        id: video
        objectName: "video"
        x: 10
        y: 10
        width: 80
        height: 60
    }

    // The call window's letterbox rule, as the video areas use it.
    Item {
        id: area
        width: 80
        height: 60
        visible: false
        readonly property real ratio: width / height
        Item {
            objectName: "letterbox"
            width: video.videoAspectRatio > 0 && area.ratio > video.videoAspectRatio ? area.height * video.videoAspectRatio : area.width
            height: video.videoAspectRatio > 0 && area.ratio < video.videoAspectRatio ? area.width / video.videoAspectRatio : area.height
        }
    }
}
