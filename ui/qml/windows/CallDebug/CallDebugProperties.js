.pragma library

// The boxes of the call statistics scenes: each row names a property of the statistics object, its label and how
// it is shown (value, number, toggle, level, note).

var webRtcBoxes = [
 {
  "title": "Video (Sent) statistics",
  "rows": [
   {
    "name": "sendVidCodecName",
    "label": "sendVidCodecName",
    "kind": "value"
   },
   {
    "name": "sendVidCodecSize",
    "label": "sendVidCodecSize",
    "kind": "value"
   },
   {
    "name": "sendVidCodecType",
    "label": "sendVidCodecType",
    "kind": "value"
   },
   {
    "name": "sendVidCodecMaxFramerate",
    "label": "sendVidCodecMaxFramerate",
    "kind": "value"
   },
   {
    "name": "sendVidCodecMinBitrate",
    "label": "sendVidCodecMinBitrate",
    "kind": "value"
   },
   {
    "name": "sendVidCodecStartBitrate",
    "label": "sendVidCodecStartBitrate",
    "kind": "value"
   },
   {
    "name": "sendVidCodecTargetBitrate",
    "label": "sendVidCodecTargetBitrate",
    "kind": "value"
   },
   {
    "name": "sendVidCodecMaxBitrate",
    "label": "sendVidCodecMaxBitrate",
    "kind": "value"
   },
   {
    "name": "vidCodecTargetBitrate",
    "label": "vidCodecTargetBitrate",
    "kind": "value"
   },
   {
    "name": "sentVidKeyFrames",
    "label": "sentVidKeyFrames",
    "kind": "value"
   },
   {
    "name": "sentVidDeltaFrames",
    "label": "sentVidDeltaFrames",
    "kind": "value"
   },
   {
    "name": "vidSendDelayAvg",
    "label": "vidSendDelayAvg",
    "kind": "value"
   },
   {
    "name": "vidSendDelayMax",
    "label": "vidSendDelayMax",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Video (Recv) statistics",
  "rows": [
   {
    "name": "recvVidCodecName",
    "label": "recvVidCodecName",
    "kind": "value"
   },
   {
    "name": "recvVidCodecSize",
    "label": "recvVidCodecSize",
    "kind": "value"
   },
   {
    "name": "recvVidCodecType",
    "label": "recvVidCodecType",
    "kind": "value"
   },
   {
    "name": "recvVidCodecMaxFramerate",
    "label": "recvVidCodecMaxFramerate",
    "kind": "value"
   },
   {
    "name": "recvVidCodecMinBitrate",
    "label": "recvVidCodecMinBitrate",
    "kind": "value"
   },
   {
    "name": "recvVidCodecStartBitrate",
    "label": "recvVidCodecStartBitrate",
    "kind": "value"
   },
   {
    "name": "recvVidCodecTargetBitrate",
    "label": "recvVidCodecTargetBitrate",
    "kind": "value"
   },
   {
    "name": "recvVidCodecMaxBitrate",
    "label": "recvVidCodecMaxBitrate",
    "kind": "value"
   },
   {
    "name": "recvVidKeyFrames",
    "label": "recvVidKeyFrames",
    "kind": "value"
   },
   {
    "name": "recvVidDeltaFrames",
    "label": "recvVidDeltaFrames",
    "kind": "value"
   },
   {
    "name": "receiveSideDelayMs",
    "label": "receiveSideDelayMs",
    "kind": "value"
   },
   {
    "name": "recvVidDelayDiscarded",
    "label": "recvVidDelayDiscarded",
    "kind": "value"
   },
   {
    "name": "recvVidDiscarded",
    "label": "recvVidDiscarded",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Audio statistics",
  "rows": [
   {
    "name": "NsStatus",
    "label": "NsStatus",
    "kind": "value"
   },
   {
    "name": "NsModes",
    "label": "NsModes",
    "kind": "value",
    "tip": "kNsUnchanged = 0\nkNsDefault\nkNsConference\nkNsLowSuppression\nkNsModerateSuppression\nkNsHighSuppression\nkNsVeryHighSuppression"
   },
   {
    "name": "AgcStatus",
    "label": "AgcStatus",
    "kind": "value"
   },
   {
    "name": "AgcStatusMode",
    "label": "AgcStatusMode",
    "kind": "value",
    "tip": "kAgcUnchanged = 0\nkAgcDefault\nkAgcAdaptiveAnalog\nkAgcAdaptiveDigital\nkAgcFixedDigital"
   },
   {
    "name": "AgcConfigTargetLevel",
    "label": "AgcConfigTargetLevel",
    "kind": "value"
   },
   {
    "name": "AgcConfigDigitalComprGainDB",
    "label": "AgcConfigDigitalComprGainDB",
    "kind": "value"
   },
   {
    "name": "AgcConfigLimiterEnable",
    "label": "AgcConfigLimiterEnable",
    "kind": "value"
   },
   {
    "name": "EcStatus",
    "label": "EcStatus",
    "kind": "value"
   },
   {
    "name": "EcModes",
    "label": "EcMode",
    "kind": "value",
    "tip": "kEcUnchanged = 0\nkEcDefault\nkEcConference\nkEcAec\nkEcAecm"
   },
   {
    "name": "EcMetric",
    "label": "EcMetric",
    "kind": "value"
   },
   {
    "name": "ERL",
    "label": "ERL",
    "kind": "value"
   },
   {
    "name": "ERLE",
    "label": "ERLE",
    "kind": "value"
   },
   {
    "name": "RERL",
    "label": "RERL",
    "kind": "value"
   },
   {
    "name": "ANLP",
    "label": "ANLP",
    "kind": "value"
   },
   {
    "name": "DelayMedian",
    "label": "Delay_median (ms)",
    "kind": "value"
   },
   {
    "name": "DelayStd",
    "label": "Delay_std (ms)",
    "kind": "value"
   },
   {
    "name": "TransientSuppression",
    "label": "TransientSuppression",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Audio modes",
  "rows": [
   {
    "name": "NsModes",
    "label": "NsMode",
    "kind": "number"
   },
   {
    "name": "AgcStatusMode",
    "label": "AgcMode",
    "kind": "number"
   },
   {
    "name": "EcModes",
    "label": "EcMode",
    "kind": "number"
   },
   {
    "name": "TransientSuppression",
    "label": "TransientSuppression",
    "kind": "number"
   },
   {
    "name": "",
    "label": "Mouse-over modes in Audio statistics to see descriptions\n0 to disable.",
    "kind": "note"
   }
  ]
 },
 {
  "title": "Volume",
  "rows": [
   {
    "name": "MicVolume",
    "label": "Mic Level",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Decode Timing",
  "rows": [
   {
    "name": "decodeMs",
    "label": "decodeMs",
    "kind": "value"
   },
   {
    "name": "decodeMaxMs",
    "label": "decodeMaxMs",
    "kind": "value"
   },
   {
    "name": "decodeCurDelay",
    "label": "decodeCurDelay",
    "kind": "value"
   },
   {
    "name": "decodeTarDelay",
    "label": "decodeTarDelay",
    "kind": "value"
   },
   {
    "name": "decodeJitBufMs",
    "label": "decodeJitBufMs",
    "kind": "value"
   },
   {
    "name": "decodeMinPlayDelay",
    "label": "decodeMinPlayDelay",
    "kind": "value"
   },
   {
    "name": "decodeRenderDelay",
    "label": "decodeRenderDelay",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Audio Codecs",
  "rows": [
   {
    "name": "SendApltype",
    "label": "SendApltype",
    "kind": "value"
   },
   {
    "name": "SendAplname",
    "label": "SendAplname",
    "kind": "value"
   },
   {
    "name": "SendAplfreq",
    "label": "SendAplfreq",
    "kind": "value"
   },
   {
    "name": "SendApacsize",
    "label": "SendApacsize",
    "kind": "value"
   },
   {
    "name": "SendAchannels",
    "label": "SendAchannels",
    "kind": "value"
   },
   {
    "name": "SendArate",
    "label": "SendArate",
    "kind": "value"
   },
   {
    "name": "RecvApltype",
    "label": "RecvApltype",
    "kind": "value"
   },
   {
    "name": "RecvAplname",
    "label": "RecvAplname",
    "kind": "value"
   },
   {
    "name": "RecvAplfreq",
    "label": "RecvAplfreq",
    "kind": "value"
   },
   {
    "name": "RecvApacsize",
    "label": "RecvApacsize",
    "kind": "value"
   },
   {
    "name": "RecvAchannels",
    "label": "RecvAchannels",
    "kind": "value"
   },
   {
    "name": "RecvArate",
    "label": "RecvArate",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Received video stream statistics",
  "rows": [
   {
    "name": "recvFrameRate",
    "label": "recvFrameRate",
    "kind": "value"
   },
   {
    "name": "recvBitRate",
    "label": "recvBitRate",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Sent video stream statistics",
  "rows": [
   {
    "name": "outFrameRate",
    "label": "outFrameRate",
    "kind": "value"
   },
   {
    "name": "outBitRate",
    "label": "outBitRate",
    "kind": "value"
   }
  ]
 }
]

var engineBoxes = [
 {
  "title": "Real duplex params",
  "rows": [
   {
    "name": "aec",
    "label": "aec",
    "kind": "toggle"
   },
   {
    "name": "aecAutoMode",
    "label": "aecAutoMode",
    "kind": "toggle"
   },
   {
    "name": "aecNLP",
    "label": "aecNLP",
    "kind": "toggle"
   },
   {
    "name": "aecCNG",
    "label": "aecCNG",
    "kind": "toggle"
   },
   {
    "name": "ns",
    "label": "ns",
    "kind": "toggle"
   },
   {
    "name": "agc",
    "label": "agc",
    "kind": "toggle"
   },
   {
    "name": "aecMode",
    "label": "AEC mode (0: Headset; 1: Half duplex, time domain; 2: Half duplex, frequency domain; 3: Full duplex)",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Audio parameters",
  "rows": [
   {
    "name": "acSystemSpeakerMute",
    "label": "acSystemSpeakerMute",
    "kind": "toggle"
   },
   {
    "name": "acSystemSpeakerGain",
    "label": "acSystemSpeakerGain",
    "kind": "level"
   },
   {
    "name": "acSystemMicMute",
    "label": "acSystemMicMute",
    "kind": "toggle"
   },
   {
    "name": "acSystemMicGain",
    "label": "acSystemMicGain",
    "kind": "level"
   },
   {
    "name": "acSpeakerMute",
    "label": "acSpeakerMute",
    "kind": "toggle"
   },
   {
    "name": "acSpeakerGain",
    "label": "acSpeakerGain",
    "kind": "level"
   },
   {
    "name": "acMicMute",
    "label": "acMicMute",
    "kind": "toggle"
   },
   {
    "name": "acMicGain",
    "label": "acMicGain",
    "kind": "level"
   },
   {
    "name": "acMicBoost",
    "label": "Mic boost behavior (0: No change; 1: Force to enable; 2: Force to disable)",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Channel audio parameters",
  "rows": [
   {
    "name": "channelSpeakerMute",
    "label": "channelSpeakerMute",
    "kind": "toggle"
   },
   {
    "name": "channelSpeakerGain",
    "label": "channelSpeakerGain",
    "kind": "level"
   },
   {
    "name": "channelMicMute",
    "label": "channelMicMute",
    "kind": "toggle"
   },
   {
    "name": "channelMicGain",
    "label": "channelMicGain",
    "kind": "level"
   }
  ]
 },
 {
  "title": "Audio channel parameters (not editable)",
  "rows": [
   {
    "name": "arsFeedbackOverRTCP",
    "label": "arsFeedbackOverRTCP",
    "kind": "value"
   },
   {
    "name": "disableSendArsFeedback",
    "label": "disableSendArsFeedback",
    "kind": "value"
   },
   {
    "name": "disableConfControl",
    "label": "disableConfControl",
    "kind": "value"
   },
   {
    "name": "disableRTCP",
    "label": "disableRTCP",
    "kind": "value"
   },
   {
    "name": "enableQOS",
    "label": "enableQOS",
    "kind": "value"
   },
   {
    "name": "keepAliveSec",
    "label": "keepAliveSec",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Voice encoder parameters",
  "rows": [
   {
    "name": "voiceEncoderCodecName",
    "label": "voiceEncoderCodecName",
    "kind": "value"
   },
   {
    "name": "voiceEncoderPayloadType",
    "label": "voiceEncoderPayloadType",
    "kind": "value"
   },
   {
    "name": "voiceEncoderSamplingFreq",
    "label": "voiceEncoderSamplingFreq",
    "kind": "value"
   },
   {
    "name": "voiceEncoderFrameLength",
    "label": "voiceEncoderFrameLength",
    "kind": "value"
   },
   {
    "name": "voiceEncoderBitrate",
    "label": "voiceEncoderBitrate",
    "kind": "value"
   },
   {
    "name": "voiceEncoderFECInfoPackets",
    "label": "voiceEncoderFECInfoPackets",
    "kind": "value"
   },
   {
    "name": "voiceEncoderFECCheckPackets",
    "label": "voiceEncoderFECCheckPackets",
    "kind": "value"
   },
   {
    "name": "voiceEncoderFECInterleaving",
    "label": "voiceEncoderFECInterleaving",
    "kind": "value"
   },
   {
    "name": "voiceEncoderCodecFlags",
    "label": "voiceEncoderCodecFlags",
    "kind": "value"
   },
   {
    "name": "voiceEncoderCN",
    "label": "voiceEncoderCN",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Input/Output devices",
  "rows": [
   {
    "name": "audioInputDevice",
    "label": "audioInputDevice",
    "kind": "value"
   },
   {
    "name": "audioOutputDevice",
    "label": "audioOutputDevice",
    "kind": "value"
   },
   {
    "name": "videoCaptureDevice",
    "label": "videoCaptureDevice",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Video encoder parameters",
  "rows": [
   {
    "name": "videoEncoderCodecName",
    "label": "videoEncoderCodecName",
    "kind": "value"
   },
   {
    "name": "videoEncoderPayloadType",
    "label": "videoEncoderPayloadType",
    "kind": "value"
   },
   {
    "name": "videoEncoderBitrate",
    "label": "videoEncoderBitrate",
    "kind": "value"
   },
   {
    "name": "videoEncoderFramerate",
    "label": "videoEncoderFramerate",
    "kind": "value"
   },
   {
    "name": "videoEncoderKeyPeriod",
    "label": "videoEncoderKeyPeriod",
    "kind": "value"
   },
   {
    "name": "videoEncoderImageSize",
    "label": "videoEncoderImageSize",
    "kind": "value"
   },
   {
    "name": "videoEncoderRedundancy",
    "label": "videoEncoderRedundancy",
    "kind": "value"
   },
   {
    "name": "videoEncoderFECInfoPackets",
    "label": "videoEncoderFECInfoPackets",
    "kind": "value"
   },
   {
    "name": "videoEncoderFECCheckPackets",
    "label": "videoEncoderFECCheckPackets",
    "kind": "value"
   },
   {
    "name": "videoEncoderCodecFlags",
    "label": "videoEncoderCodecFlags",
    "kind": "value"
   },
   {
    "name": "videoEncoderVEQProfile",
    "label": "Quality profile (0-normal, 1-fast, 2-superfast): ",
    "kind": "value"
   }
  ]
 },
 {
  "title": "CPU Load Control",
  "rows": [
   {
    "name": "CpuStateEnabled",
    "label": "CpuStateEnabled",
    "kind": "value"
   },
   {
    "name": "CpuStateProcess",
    "label": "CpuStateProcess",
    "kind": "value"
   },
   {
    "name": "CpuStateTotal",
    "label": "CpuStateTotal",
    "kind": "value"
   },
   {
    "name": "CpuParmEnabled",
    "label": "CpuParmEnabled",
    "kind": "value"
   },
   {
    "name": "CpuParmMaxProcess",
    "label": "CpuParmMaxProcess",
    "kind": "value"
   },
   {
    "name": "CpuParmMaxTotal",
    "label": "CpuParmMaxTotal",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Sent video stream statistics",
  "rows": [
   {
    "name": "sendStreamPayloadType",
    "label": "sendStreamPayloadType",
    "kind": "value"
   },
   {
    "name": "sendStreamCodecName",
    "label": "sendStreamCodecName",
    "kind": "value"
   },
   {
    "name": "sendStreamResolution",
    "label": "sendStreamResolution",
    "kind": "value"
   },
   {
    "name": "sendStreamFrames",
    "label": "sendStreamFrames",
    "kind": "value"
   },
   {
    "name": "sendStreamFPS",
    "label": "sendStreamFPS",
    "kind": "value"
   },
   {
    "name": "sendStreamDropFrames",
    "label": "sendStreamDropFrames",
    "kind": "value"
   },
   {
    "name": "sendStreamDropFPS",
    "label": "sendStreamDropFPS",
    "kind": "value"
   },
   {
    "name": "sendStreamIntraFrames",
    "label": "sendStreamIntraFrames",
    "kind": "value"
   },
   {
    "name": "sendStreamResetCount",
    "label": "sendStreamResetCount",
    "kind": "value"
   },
   {
    "name": "sendStreamCurrentQueueLength",
    "label": "sendStreamCurrentQueueLength",
    "kind": "value"
   },
   {
    "name": "sendStreamEfficientJitter",
    "label": "sendStreamEfficientJitter",
    "kind": "value"
   },
   {
    "name": "sendStreamAverageJitter",
    "label": "sendStreamAverageJitter",
    "kind": "value"
   },
   {
    "name": "sendStreamPeakJitter",
    "label": "sendStreamPeakJitter",
    "kind": "value"
   },
   {
    "name": "sendStreamAverageRtxDelay",
    "label": "sendStreamAverageRtxDelay",
    "kind": "value"
   },
   {
    "name": "sendStreamPeakRtxDelay",
    "label": "sendStreamPeakRtxDelay",
    "kind": "value"
   },
   {
    "name": "sendStreamRTPLostPacketsTotal",
    "label": "sendStreamRTPLostPacketsTotal",
    "kind": "value"
   },
   {
    "name": "sendStreamRTPLostPacketsRate",
    "label": "sendStreamRTPLostPacketsRate",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Received video stream statistics",
  "rows": [
   {
    "name": "recvStreamCodecName",
    "label": "recvStreamCodecName",
    "kind": "value"
   },
   {
    "name": "recvStreamPayloadType",
    "label": "recvStreamPayloadType",
    "kind": "value"
   },
   {
    "name": "recvStreamResolution",
    "label": "recvStreamResolution",
    "kind": "value"
   },
   {
    "name": "recvStreamBitrate",
    "label": "recvStreamBitrate",
    "kind": "value"
   },
   {
    "name": "recvStreamBitrateFull",
    "label": "recvStreamBitrateFull",
    "kind": "value"
   },
   {
    "name": "recvStreamFrameRate",
    "label": "recvStreamFrameRate",
    "kind": "value"
   },
   {
    "name": "recvStreamFramesDecoded",
    "label": "recvStreamFramesDecoded",
    "kind": "value"
   },
   {
    "name": "recvStreamIntraFramesDecoded",
    "label": "recvStreamIntraFramesDecoded",
    "kind": "value"
   },
   {
    "name": "recvStreamPacketRate",
    "label": "recvStreamPacketRate",
    "kind": "value"
   },
   {
    "name": "recvStreamPacketsReceived",
    "label": "recvStreamPacketsReceived",
    "kind": "value"
   },
   {
    "name": "recvStreamPacketsLost",
    "label": "recvStreamPacketsLost",
    "kind": "value"
   },
   {
    "name": "recvStreamPacketsRecovered",
    "label": "recvStreamPacketsRecovered",
    "kind": "value"
   },
   {
    "name": "recvStreamPacketsRetransmitted",
    "label": "recvStreamPacketsRetransmitted",
    "kind": "value"
   },
   {
    "name": "recvStreamPayloadReceived",
    "label": "recvStreamPayloadReceived",
    "kind": "value"
   },
   {
    "name": "recvStreamTotalReceived",
    "label": "recvStreamTotalReceived",
    "kind": "value"
   },
   {
    "name": "recvStreamOnlineTime",
    "label": "recvStreamOnlineTime",
    "kind": "value"
   },
   {
    "name": "recvStreamInactiveTime",
    "label": "recvStreamInactiveTime",
    "kind": "value"
   },
   {
    "name": "recvStreamJitter",
    "label": "recvStreamJitter",
    "kind": "value"
   },
   {
    "name": "recvStreamRtxDelay",
    "label": "recvStreamRtxDelay",
    "kind": "value"
   },
   {
    "name": "recvStreamQueueTimeLength",
    "label": "recvStreamQueueTimeLength",
    "kind": "value"
   },
   {
    "name": "recvStreamResetCount",
    "label": "recvStreamResetCount",
    "kind": "value"
   }
  ]
 },
 {
  "title": "Video Automatic bitRate Selector (ARS) parameters",
  "rows": [
   {
    "name": "enableARS",
    "label": "Enable ARS",
    "kind": "toggle"
   },
   {
    "name": "arsAutoFec",
    "label": "Enable Automatic FEC Selector",
    "kind": "toggle"
   },
   {
    "name": "arsProfile",
    "label": "ARS Profile (ts_ars_h264 = 3, ts_ars_h264_svc = 11, ts_ars_h264_real_svc = 12, ts_ars_vp8 = 15)",
    "kind": "number"
   },
   {
    "name": "arsInitialBitrate",
    "label": "Initial full bitrate (bps)",
    "kind": "number"
   },
   {
    "name": "arsHiBitrate",
    "label": "Maximum full bitrate (bps)",
    "kind": "number"
   },
   {
    "name": "arsLoBitrate",
    "label": "Minimum full bitrate (bps)",
    "kind": "number"
   },
   {
    "name": "arsHiFramerate",
    "label": "Maximum frame rate (fps)",
    "kind": "number"
   },
   {
    "name": "arsLoFramerate",
    "label": "Minimum frame rate (fps)",
    "kind": "number"
   },
   {
    "name": "arsFrameResize",
    "label": "Enable frame resize",
    "kind": "number"
   }
  ]
 }
]
