.pragma library

// Traffic message types of the XMPP client's log.
var Debug = 1
var Information = 2
var Warning = 4
var Received = 8
var Sent = 16
var Any = 31

// The filter rules, checked in this order while their box is ticked.
var rules = [
    { key: "privateStorage", pattern: "private-storage", text: "Dropped private-storage stanza." },
    { key: "vcard", pattern: "vcard-temp", text: "Dropped vcard stanza." },
    { key: "disco", pattern: "disco#info,disco#items", text: "Dropped disco#info & disco#items stanzas." },
    { key: "pubsub", pattern: "jabber.org/protocol/pubsub", text: "Dropped pubsub stanza." }
]

function matches(pattern, stanza) {
    var pieces = pattern.split(",")
    for (var i = 0; i < pieces.length; ++i) {
        if (new RegExp(pieces[i], "i").test(stanza))
            return true
    }
    return false
}

// The information text that replaces a stanza, or "" when it is shown. `enabled` maps rule keys to booleans.
function droppedText(type, stanza, enabled) {
    if (type !== Received && type !== Sent)
        return ""
    for (var i = 0; i < rules.length; ++i) {
        var rule = rules[i]
        if (enabled[rule.key] && matches(rule.pattern, stanza))
            return rule.text
    }
    return ""
}

function prefix(type) {
    switch (type) {
    case Debug: return "DEBUG: "
    case Information: case Any: return "INFO: "
    case Warning: return "WARNING: "
    case Received: return "RECEIVED: "
    case Sent: return "SENT: "
    default: return "ERROR NOT FOUND: "
    }
}

function color(type) {
    return type === Received ? "red" : (type === Sent ? "blue" : "black")
}
