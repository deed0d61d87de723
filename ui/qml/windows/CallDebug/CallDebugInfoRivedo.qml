import QtQuick 2.3
import "CallDebugProperties.js" as Props

CallDebugFrame {
    objectName: "engineScene"
    boxes: Props.engineBoxes
}
