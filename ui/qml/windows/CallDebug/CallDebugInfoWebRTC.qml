import QtQuick 2.3
import "CallDebugProperties.js" as Props

CallDebugFrame {
    objectName: "webRtcScene"
    boxes: Props.webRtcBoxes
}
