import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The card beside the mouse pointer: picture and presence, the chat affiliation, the name (and its reading aid),
// the history entry's time and kind (or the availability, the location with its time of day and the status text),
// the number and, extended (Ctrl held), the chat address and what each of the contact's devices shows.
Rectangle {
    id: card
    objectName: "contactMouseOver"

    readonly property QtObject person: rootWindow.contact
    readonly property QtObject entry: rootWindow.timelineEntry
    readonly property QtObject presence: person && person.presence ? person.presence : null
    readonly property int presenceState: presence ? presence.internalPresence : 0

    function shownName() {
        var name = person && person.name ? person.name : ""
        if (name === "")
            return qsTr("Unknown") + rootWindow.languageChangeProperty
        return name.length > 150 ? name.substring(0, 150) + "..." : name
    }

    function affiliationText(affiliation) {
        switch (affiliation) {
        case CommsSessionParticipant.Pending: return qsTr("pending chat")
        case CommsSessionParticipant.Owner: return qsTr("owner")
        case CommsSessionParticipant.Admin: return qsTr("moderator")
        default: return ""
        }
    }

    function entryText() {
        if (!entry)
            return ""
        var number = person && person.callAddress ? person.callAddress : ""
        switch (entry.type) {
        case TimelineEntry.Call:
            if (entry.missed)
                return (qsTr("Missed Call") + " " + number).trim()
            if (entry.direction === TimelineEntry.Outgoing)
                return (qsTr("Outgoing Call") + " " + number).trim()
            return (qsTr("Incoming Call") + " " + number).trim()
        case TimelineEntry.Chat:
            return entry.message !== undefined ? entry.message : ""
        case TimelineEntry.VoiceMail:
            var length = entry.duration !== undefined ? entry.duration : ""
            if (entry.subType === TimelineEntry.Video)
                return qsTr("Video, %1").arg(length)
            if (entry.subType === TimelineEntry.Fax)
                return length === "" ? qsTr("Fax") : qsTr("Fax, %1").arg(length)
            return qsTr("Voice, %1").arg(length)
        default:
            return ""
        }
    }

    function numberLabel(kind) {
        switch (kind) {
        case 20: return qsTr("Work")
        case 21: return qsTr("Mobile")
        case 22: return qsTr("Personal")
        case 23: return qsTr("Extension")
        case 49: return qsTr("Conference")
        default: return ""
        }
    }

    function numberText() {
        if (!person || !person.callAddress || person.callAddress === person.name)
            return ""
        var label = numberLabel(person.getCallAddressKind())
        return label === "" ? person.callAddress : qsTr("%1: %2").arg(label).arg(person.callAddress)
    }

    // The size follows the lines at once (a column learns its own size only when it is laid out, too late for the
    // window that is placed by this size).
    function linesWidth() {
        var widest = 0
        for (var i = 0; i < lines.children.length; ++i) {
            var line = lines.children[i]
            if (line.visible && line.width > 0 && line.height > 0)
                widest = Math.max(widest, line.width)
        }
        return widest
    }
    function linesHeight() {
        var total = 0
        var count = 0
        for (var i = 0; i < lines.children.length; ++i) {
            var line = lines.children[i]
            if (line.visible && line.width > 0 && line.height > 0) {
                total += line.height
                ++count
            }
        }
        return total + Math.max(0, count - 1) * lines.spacing
    }

    width: Math.ceil(Math.max(200, lines.x + linesWidth() + 12))
    height: Math.ceil(Math.max(avatar.visible ? avatar.height : 0, linesHeight()) + 20)
    color: dornStyle.whiteBackground
    border.width: 2
    border.color: dornStyle.mediumDivider

    Item {
        id: avatar
        x: 10
        y: 10
        width: 50
        height: 50
        visible: card.presence !== null
        Image {
            objectName: "hoverAvatar"
            anchors.fill: parent
            sourceSize.width: 50
            sourceSize.height: 50
            fillMode: Image.PreserveAspectFit
            source: card.presence ? card.presence.avatarId : ""
        }
        PresenceIndicator {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: -2
            anchors.bottomMargin: -2
            width: 14
            height: 14
            presenceState: card.presenceState
        }
    }

    Column {
        id: lines
        x: avatar.visible ? avatar.x + avatar.width + 10 : 10
        y: 10
        spacing: 2

        Velloro.TextLabel {
            objectName: "hoverAffiliation"
            visible: text !== ""
            width: Math.min(implicitWidth, 320)
            font.pixelSize: 10
            font.italic: true
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: card.affiliationText(rootWindow.affiliation) + rootWindow.languageChangeProperty
        }
        Velloro.TextLabel {
            objectName: "hoverName"
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            font.pixelSize: 13
            font.bold: true
            color: dornStyle.darkText
            textFormat: Text.PlainText
            text: card.shownName()
        }
        Velloro.TextLabel {
            objectName: "hoverPhoneticName"
            visible: text !== ""
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            font.pixelSize: 11
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: rootWindow.phoneticName
        }
        Velloro.TextLabel {
            objectName: "hoverEntryTime"
            visible: card.entry !== null && text !== ""
            font.pixelSize: 11
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: rootWindow.entryTime
        }
        Velloro.TextLabel {
            objectName: "hoverEntry"
            visible: text !== ""
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            font.pixelSize: 11
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: card.entryText() + rootWindow.languageChangeProperty
        }
        Velloro.TextLabel {
            objectName: "hoverAvailability"
            visible: card.entry === null && text !== ""
            width: Math.min(implicitWidth, 320)
            font.pixelSize: 11
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: presenceHelper && card.presenceState > 0
                  ? presenceHelper.availabilityText(card.presenceState, true, card.presence.manual === true) : ""
        }
        Velloro.TextLabel {
            objectName: "hoverLocation"
            visible: card.entry === null && text !== ""
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            font.pixelSize: 11
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: rootWindow.locationText
        }
        Velloro.TextLabel {
            objectName: "hoverStatus"
            visible: card.entry === null && text !== ""
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            font.pixelSize: 11
            font.italic: true
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: card.presence ? card.presence.statusText : ""
        }
        Velloro.TextLabel {
            objectName: "hoverNumber"
            visible: text !== ""
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            font.pixelSize: 11
            color: dornStyle.darkText
            textFormat: Text.PlainText
            text: card.numberText() + rootWindow.languageChangeProperty
        }
        Velloro.TextLabel {
            objectName: "hoverChatAddress"
            visible: rootWindow.isExtended && text !== ""
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            font.pixelSize: 11
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: card.person && card.person.jid ? card.person.jid : ""
        }
        // Extended: what each of the contact's devices shows.
        Repeater {
            model: rootWindow.isExtended && card.presence && card.presence.devices ? card.presence.devices : []
            delegate: Velloro.TextLabel {
                objectName: "hoverDevice"
                width: Math.min(implicitWidth, 320)
                elide: Text.ElideRight
                font.pixelSize: 11
                color: dornStyle.mediumText
                textFormat: Text.PlainText
                readonly property string availability: presenceHelper
                                                       ? presenceHelper.availabilityText(modelData.presence) : ""
                text: modelData.statusText
                      ? qsTr("%1: %2 (%3)").arg(modelData.resource).arg(availability).arg(modelData.statusText)
                      : qsTr("%1: %2").arg(modelData.resource).arg(availability)
            }
        }
    }
}
