// Identifiers shared by the resource script and the code. Plain defines, because the resource compiler
// reads this file too. Grouped by the resource they belong to.
#pragma once

// The version the About box, the version resource and the window class name carry.
#define ZELO_VERSION_TEXT       "2.11"
#define ZELO_VERSION_MAJOR      2
#define ZELO_VERSION_MINOR      11

// Controls that the code never addresses.
#ifndef IDC_STATIC
#define IDC_STATIC              (-1)
#endif

// Version resource
#ifndef VS_VERSION_INFO
#define VS_VERSION_INFO         1
#endif

// Icons
#define IDI_ZELO                101
#define IDI_STOP                107
#define IDI_RECORD              108

// Dialogs, menus, accelerator tables
#define IDD_CAPTURE_PAGE        100
#define IDD_ABOUT               104
#define IDD_TV_PAGE             109
#define IDD_SCHEDULER_PAGE      110
#define IDD_MISC_PAGE           111
#define IDR_MAIN_MENU           103
#define IDR_MAIN_ACCELERATORS   102
#define IDR_CAPTURE_ACCELERATORS 118
#define IDR_MISC_ACCELERATORS   119

// Main popup menu and accelerator table 102
#define IDM_ZOOM_75             40000
#define IDM_ZOOM_50             40001
#define IDM_ZOOM_25             40002
#define IDM_CAPTURE_SIZE        40003
#define IDM_FORMAT_DIALOG       40004
#define IDM_SOURCE_DIALOG       40005
#define IDM_COMPRESSION_DIALOG  40006
#define IDM_ZOOM_10             40007
#define IDM_EXIT                40008
#define IDM_ZOOM_150            40009
#define IDM_ZOOM_200            40010
#define IDM_START_CAPTURE       40011
#define IDM_STOP_CAPTURE        40012
#define IDM_CONTROL_PANEL       40013
#define IDM_FULL_SCREEN         40014
#define IDM_ZOOM_100            40015
#define IDM_SHUTDOWN            40017
#define IDM_ALWAYS_ON_TOP       40018
#define IDM_DUMP_REGISTERS      40022
#define IDM_CHANNEL_FIRST       40023   // channel menu item i carries IDM_CHANNEL_FIRST + i

// Capture page (dialog 100) and accelerator table 118
#define IDC_CAPTURE_EXIT        1001
#define IDC_CAPTURE_SOURCE      1003
#define IDC_CAPTURE_FORMAT      1005
#define IDC_CAPTURE_FILE        1008
#define IDC_CAPTURE_BROWSE      1010
#define IDC_CAPTURE_INFO        1014
#define IDC_CAPTURE_AUDIO       1016
#define IDC_CAPTURE_FRAME_RATE  1018
#define IDC_CAPTURE_SHOW_INFO   1020
#define IDC_CAPTURE_AV_SYNC     1021
#define IDC_CAPTURE_RECORD      1022
#define IDC_CAPTURE_CURRENT     1023
#define IDC_CAPTURE_PREVIOUS    1024
#define IDC_CAPTURE_AVERAGE     1025
#define IDC_CAPTURE_DELETE      1026
#define IDC_CAPTURE_UNDER_INFO  1027
#define IDC_CAPTURE_FILE_SIZE   1028
#define IDC_CAPTURE_ABOUT       1030
#define IDC_CAPTURE_DRIVER      1031
#define IDC_CAPTURE_CHANNEL     1033
#define IDC_CAPTURE_AUDIO_FORMAT 1034
#define IDC_CAPTURE_COMPRESSION 1037
#define IDC_CAPTURE_MOSAIC      1059
#define IDC_CAPTURE_AUTO_NUMBER 1064
#define IDC_CAPTURE_AUTO_NAME   1065

// About box (dialog 104)
#define IDC_ABOUT_TITLE         1068
#define IDC_ABOUT_AUTHOR        1039
#define IDC_ABOUT_BUILD_DATE    1040

// TV page (dialog 109)
#define IDC_TV_CHANNELS         1000
#define IDC_TV_NAME             1002
#define IDC_TV_FREQUENCY        1004
#define IDC_TV_NEW              1007
#define IDC_TV_APPLY            1009
#define IDC_TV_NUMBER           1011
#define IDC_TV_SCAN             1013
#define IDC_TV_VIEW_CHANNEL     1015
#define IDC_TV_MOVE             1017
#define IDC_TV_TUNER            1032
#define IDC_TV_DELETE           1046
#define IDC_TV_CLEAR_ALL        1047
#define IDC_TV_SCAN_STATUS      1048
#define IDC_TV_PROGRESS         1049
#define IDC_TV_STANDARD         1060
#define IDC_TV_ALT_ADDRESS      1062
#define IDC_TV_BRIGHTNESS       1067
#define IDC_TV_CONTRAST         1068
#define IDC_TV_SATURATION       1069
#define IDC_TV_VOLUME           1070
#define IDC_TV_HIGH_QUALITY     1071

// Scheduler page (dialog 110)
#define IDC_SCHEDULE_CHANNEL    1038
#define IDC_SCHEDULE_START      1041
#define IDC_SCHEDULE_END        1042
#define IDC_SCHEDULE_ACTIVATE   1043
#define IDC_SCHEDULE_DURATION   1044
#define IDC_SCHEDULE_SHUTDOWN   1045
#define IDC_SCHEDULE_STATUS     1063

// Misc page (dialog 111) and accelerator table 119
#define IDC_MISC_OSD            1019
#define IDC_MISC_PREVIEW        1027
#define IDC_MISC_OVERLAY        1028
#define IDC_MISC_PREVIEW_RATE   1029
#define IDC_MISC_SHOW_TIME      1054

// Snapshot, mute, the picture dialog, the list of keys: main popup menu items
#define IDM_SNAPSHOT            40400
#define IDM_MUTE                40401
#define IDM_PICTURE_DIALOG      40402
#define IDM_KEY_LIST            40403

// Picture dialog: the four levels, each a trackbar with its value beside it, and Reset
#define IDD_PICTURE             200
#define IDC_PICTURE_BRIGHTNESS  1200
#define IDC_PICTURE_CONTRAST    1201
#define IDC_PICTURE_SATURATION  1202
#define IDC_PICTURE_HUE         1203
#define IDC_PICTURE_BRIGHTNESS_VALUE 1204
#define IDC_PICTURE_CONTRAST_VALUE   1205
#define IDC_PICTURE_SATURATION_VALUE 1206
#define IDC_PICTURE_HUE_VALUE        1207
#define IDC_PICTURE_RESET       1208

// List of keys
#define IDD_KEY_LIST            201
#define IDC_KEY_LIST            1210

// Frequency tables: the TV page's choice of a channel plan (dialog 109)
#define IDC_TV_TABLE            1300

// S-Video input and aspect: the main popup menu's "AV Input" and "Aspect" submenus, radio items in the
// order of the settings AVInput (0, 1) and Aspect (0, 1, 2)
#define IDM_AV_COMPOSITE        40450
#define IDM_AV_SVIDEO           40451
#define IDM_ASPECT_FIRST        40452   // IDM_ASPECT_FIRST + the setting Aspect
#define IDM_ASPECT_4_3          40452
#define IDM_ASPECT_16_9         40453
#define IDM_ASPECT_16_9_ZOOM    40454

// Deinterlacing: the main popup menu's "Deinterlace" submenu, radio items in the order of the setting
// Deinterlace (0 Off, the driver's picture, to 4 Motion adaptive)
#define IDM_DEINTERLACE_FIRST   40460   // IDM_DEINTERLACE_FIRST + the setting Deinterlace
#define IDM_DEINTERLACE_OFF     40460
#define IDM_DEINTERLACE_WEAVE   40461
#define IDM_DEINTERLACE_BOB     40462
#define IDM_DEINTERLACE_BLEND   40463
#define IDM_DEINTERLACE_MOTION  40464

// The recorder: the main popup menu's "Recorder" submenu, radio items in the order of the setting Recorder
// (0 the capture driver's, 1 the program's own), and the choice of the program's recorder's compressor
#define IDM_RECORDER_FIRST      40470   // IDM_RECORDER_FIRST + the setting Recorder
#define IDM_RECORDER_DRIVER     40470
#define IDM_RECORDER_ZELO       40471
#define IDM_RECORDER_COMPRESSOR 40472

// Timers and the guide: the main popup menu's "Timers ..." and "Guide ..." items
#define IDM_TIMERS              40480
#define IDM_GUIDE               40481

// Timers dialog: the list of timers and its buttons
#define IDD_TIMERS              210
#define IDC_TIMERS_LIST         1400
#define IDC_TIMERS_ADD          1401
#define IDC_TIMERS_EDIT         1402
#define IDC_TIMERS_DELETE       1403
#define IDC_TIMERS_STATUS       1404

// Timer dialog: one timer, added or edited
#define IDD_TIMER_EDIT          211
#define IDC_TIMER_CHANNEL       1420
#define IDC_TIMER_DATE          1421
#define IDC_TIMER_START         1422
#define IDC_TIMER_END           1423
#define IDC_TIMER_REPEAT        1424
#define IDC_TIMER_FILE          1425
#define IDC_TIMER_SHUTDOWN      1426

// Guide window: the day, the programmes, the selected one's description, the guide channel picked for a
// channel, the file, Record
#define IDD_GUIDE               212
#define IDC_GUIDE_DAY           1440
#define IDC_GUIDE_LIST          1441
#define IDC_GUIDE_DESCRIPTION   1442
#define IDC_GUIDE_CHANNEL       1443
#define IDC_GUIDE_SOURCE        1444
#define IDC_GUIDE_OPEN          1445
#define IDC_GUIDE_STATUS        1446
#define IDC_GUIDE_RECORD        1447
