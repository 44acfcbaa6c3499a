#ifndef SAVERRESOURCE_H
#define SAVERRESOURCE_H

// Resource and control ids of the saver program, shared by its resource
// script and its dialog procedures.

#define IDD_SAVERABOUT 103
#define IDD_SAVERCHOOSE 108
#define IDD_SAVERVIEWPOINT 109
#define IDD_SAVERCONFIGURE 2003
#define IDD_SAVERABOUTJAPANESE 2006

// Dialog 2003.
#define IDC_ABOUT 1000
#define IDC_HELPJAPANESE 1002
#define IDC_HELPENGLISH 1003
#define IDC_SETDEFAULT 1004
#define IDC_RESOLUTIONX 1027
#define IDC_RESOLUTIONY 1028
#define IDC_DRAWORDNANCE 1029
#define IDC_SOUND 1030
#define IDC_AIRNORMAL 1031
#define IDC_AIRFORMATION 1032
#define IDC_AIRCARRIER 1033
#define IDC_SCENERY 1034
#define IDC_ENVIRONMENT 1035
#define IDC_VISIBILITY 1036
#define IDC_FLARE 1037
#define IDC_EXTRAAIRPLANE 1038
#define IDC_NORMAL 1039
#define IDC_FORMATION 1040
#define IDC_CARRIER 1041
#define IDC_INTERVAL 1042
#define IDC_VIEWPOINT 1043
#define IDC_FOG 1044
#define IDC_WEBPAGE 1054
#define IDC_QUALITY 1052
#define IDC_TEXTURE 1056
#define IDC_TRANSPARENCY 1057

// Dialogs 103 and 2006.
#define IDC_ABOUTICON 1001
#define IDC_ABOUTVERSION 1005

// The product's version and publisher, in the program's version resource
// and its About box; the installer reads them back from the installed
// program for the system's list of installed programs.
#define AERODRIFT_VERSION_NUMBERS 1, 0, 0, 0
#define AERODRIFT_VERSION_TEXT "1.0.0"
#define AERODRIFT_PUBLISHER "The Aerodrift developers"

// Dialog 108.
#define IDC_SELECTED 1044
#define IDC_AVAILABLE 1045
#define IDC_ADD 1046
#define IDC_REMOVE 1047
#define IDC_ADDALL 1048
#define IDC_REMOVEALL 1049

// Dialog 109: seven check boxes from this id on.
#define IDC_FIRSTVIEWPOINT 1049

#endif
