/*
 * Builds two HTML help pages, one English and one Japanese, and puts them into a file tree. The
 * wording and the markup are kept apart: one function per language fills the same plain structure,
 * and a single function turns that structure into a page, so both pages get the same layout. Data
 * runs one way, from the literals through the structure into one string per page, which is stored
 * under its path. No state is kept between calls. The two languages are maintained by hand, so a
 * change to a fact in one needs the same change in the other.
 */
#ifndef SDDOCUMENT_H
#define SDDOCUMENT_H

// The help documents the settings dialog opens: document/english.html and
// document/japanese.html. Both tell what the saver shows and what every
// setting of the dialog does; the dialog's controls keep their English
// names in the Japanese one, as the dialog shows them. UTF-8.

#include <string>
#include <vector>

#include "tools/sampledata/sdtree.h"

// One row of a settings or viewpoint table. Both pointers are borrowed, not owned; here they point
// at string literals, which live as long as the program, so entries can be copied freely. Text
// built at run time would have to outlive the entry.
struct SdHelpEntry
{
    const char *name;  // the control as the dialog names it
    const char *text;  // what it does
};

// Everything on a page that depends on the language. The tags are added later by SdHelpPage, so
// the strings hold bare text.
struct SdHelpText
{
    // The language code goes into the lang attribute of the html element, "en" or "ja" here. The
    // title is used twice, in the page's head and as its top heading.
    const char *language, *title;
    std::vector<std::string> intro;  // paragraphs on what the saver shows
    // These are translated, unlike the entry names: "Settings" in one page is "設定" in the other.
    const char *settingsHeading, *viewsHeading, *filesHeading;
    std::vector<SdHelpEntry> settings, views;
    std::vector<std::string> files;  // paragraphs on the two settings files
};

// Joins the parts in a fixed order: head, title, introduction, settings, viewpoints, files. Each
// string is inserted as it stands, without escaping, so a text that needs an ampersand or a
// less-than sign must carry it as an HTML entity. All five plain pointers of h must be set, since
// a null one cannot be joined to a std::string.
inline std::string SdHelpPage(const SdHelpText &h)
{
    // The first operand is made a std::string because two plain character pointers cannot be
    // added; the additions further down start the same way for the same reason.
    std::string page = std::string("<!DOCTYPE html>\n<html lang=\"") + h.language +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + h.title +
                       "</title>\n</head>\n<body>\n<h1>" + h.title + "</h1>\n";
    for (const std::string &p : h.intro) {
        page += "<p>" + p + "</p>\n";
    }
    // Captures the page by reference, so each call appends to the page built so far and the order
    // of the calls is the order on the page. An empty list would still leave its heading and an
    // empty dl element.
    const auto table = [&page](const char *heading, const std::vector<SdHelpEntry> &entries) {
        page += std::string("<h2>") + heading + "</h2>\n<dl>\n";
        for (const SdHelpEntry &e : entries) {
            // The entry "Fog" of the English page, for example, becomes <dt>Fog</dt>, a line break
            // and <dd>Lets the distance fade into the haze of the visibility.</dd>.
            page += std::string("<dt>") + e.name + "</dt>\n<dd>" + e.text + "</dd>\n";
        }
        page += "</dl>\n";
    };
    table(h.settingsHeading, h.settings);
    // Must follow the settings: the text of Select Viewpoint refers the reader to the viewpoints
    // below, in both languages.
    table(h.viewsHeading, h.views);
    page += std::string("<h2>") + h.filesHeading + "</h2>\n";
    for (const std::string &p : h.files) {
        page += "<p>" + p + "</p>\n";
    }
    return page + "</body>\n</html>\n";
}

inline SdHelpText SdEnglishHelp()
{
    // The vectors start empty, but the five plain pointers start with no defined value, so each
    // has to be assigned before the structure is used.
    SdHelpText h;
    h.language = "en";
    h.title = "Aerodrift Screensaver";
    // Adjacent literals are joined by the compiler and a comma ends a paragraph, giving four here.
    // A comma lost between two paragraphs merges them, and one added inside a paragraph splits it,
    // both without an error. A piece that continues on the next line ends with a space, or two
    // words would run together.
    h.intro = {
        "The screen saver shows airplanes landing in a 3-D world, one landing after another. While it "
        "starts, the screen is black and white lines tell what is being read and prepared; then the first "
        "landing begins.",
        "Each landing is chosen at random among the kinds the settings allow: one airplane landing on a "
        "runway, a formation of three landing together, or a landing on the aircraft carrier, where the "
        "airplane catches the arresting wire. With Extra Airplane, two more airplanes of the same type fly "
        "the approach as well and go around instead of landing. Every airplane can trail smoke.",
        "The view changes by itself among the viewpoints the settings allow, each time the viewpoint change "
        "interval has passed, and sooner when the airplane it shows would be hidden. A landing ends when the "
        "airplane has stopped or left the runway, a few seconds after a crash, or after five minutes; the "
        "next one is prepared at once.",
        "A key, a mouse button or a mouse move ends the screen saver.",
    };
    h.settingsHeading = "Settings";
    // The entries appear on the page in this order. A control without an entry is simply absent
    // from the page; nothing compares the list with the dialog.
    h.settings = {
        {"Normal Landing", "Lets the saver show one airplane landing on a runway."},
        {"Carrier Landing", "Lets the saver show a landing on the aircraft carrier."},
        {"Formation Landing", "Lets the saver show a formation of three airplanes landing together."},
        {"Select Airplanes",
         "Under each kind of landing: chooses the airplanes that may fly it. Move names between the lists "
         "Selected and Available; at least one must stay selected."},
        {"Select Scenery", "Chooses the fields (sceneries) the landings may take place on."},
        {"Select Viewpoint", "Chooses the viewpoints the view changes among (see below); at least one."},
        {"Flare",
         "The landing airplane raises its nose just before it touches down. Without it the airplane flies "
         "onto the runway on the glide path."},
        {"Extra Airplane", "Two more airplanes fly the approach with the landing airplane and go around."},
        {"Sound", "Plays the engine sounds."},
        {"Environment",
         "Day or night: AUTOMATIC shows day from 7 to 18 o'clock of the computer's clock and night at other "
         "hours, RANDOM chooses for each landing, DAY and NIGHT always show the one named."},
        {"Visibility", "How far one can see, in miles (at most 12.4 miles, 20 km)."},
        {"Viewpoint Change Interval", "Seconds between two changes of the viewpoint (8 to 1000)."},
        {"Resolution",
         "The window size for drawing without Direct3D. The saver always draws with Direct3D over the whole "
         "screen, so this setting has no effect."},
        {"Graphics Quality",
         "AUTOMATIC (Default) draws near objects in full detail and far ones simply; Detailed (Best Looking) "
         "always in full detail, with the finest depth drawing; Fast (Low Quality) and Super Fast (Shabby) "
         "with simpler models and weapons, for slow computers."},
        {"Draw Ordinance", "Draws the weapons hanging under the airplanes."},
        {"Fog", "Lets the distance fade into the haze of the visibility."},
        {"Use Texture", "Draws the ground and the runway lights with their pictures."},
        {"Transparency", "Draws smoke, clouds and glass see-through."},
        {"OK", "Saves the settings and closes the dialog."},
        {"Cancel", "Closes the dialog without saving."},
        {"About", "Shows the name of the program."},
        {"Set Default",
         "Brings back the default settings of the saver and its default lists of airplanes and fields. "
         "Graphics quality, fog, texture and transparency stay as they are."},
        {"Help (Japanese), Help (English)", "Opens this document in Japanese or in English."},
        {"Web Page", "Opens the program's web page."},
    };
    h.viewsHeading = "Viewpoints";
    h.views = {
        {"Cockpit View", "From the pilot's seat of the landing airplane, with its head-up display."},
        {"ILS View",
         "From the bridge of the carrier, or from beside the runway, towards the landing airplane; only on "
         "the final approach."},
        {"Air to Ground View", "From behind the airplane towards the runway or the carrier."},
        {"Ground to Air View", "From the side of the runway or the carrier towards the airplane; only on the final approach."},
        {"Air to Air View (1)", "From near the landing airplane towards another airplane."},
        {"Air to Air View (2)", "From near another airplane towards the landing airplane."},
        {"Spot Plane View", "From a camera flying with the landing airplane, a little behind and above it."},
    };
    h.filesHeading = "Where the settings are kept";
    h.files = {
        "OK writes the settings into two files of the data folder aerodriftscsv beside the program: "
        "driftscsv.cfg holds the saver's own settings and config/flight.cfg the drawing options (graphics "
        "quality, Draw Ordinance, Fog, Use Texture, Transparency). A setting you do not change keeps its "
        "value in either file. When the folder cannot be written, the dialog says so and stays open.",
    };
    return h;
}

// Mirrors the English text entry by entry, with the same 24 settings and 7 viewpoints in the same
// order, which makes the two easy to compare.
inline SdHelpText SdJapaneseHelp()
{
    SdHelpText h;
    h.language = "ja";
    h.title = "Aerodrift Screensaver";
    // These are ordinary narrow literals, copied byte for byte into a page that declares UTF-8, so
    // the compiler has to keep them in that encoding. Pieces are joined without a space, as
    // Japanese needs none between them.
    h.intro = {
        "このスクリーンセーバーは、3次元の世界で飛行機が次々に着陸する様子を見せます。起動中は黒い画面に白い文字で、"
        "読み込みと準備の進み具合が表示され、その後最初の着陸が始まります。",
        "着陸の種類は、設定で許されたものの中から毎回ランダムに選ばれます。滑走路への1機の着陸、3機の編隊での着陸、"
        "または航空母艦への着艦（アレスティングワイヤーで止まります）です。Extra Airplane を選ぶと、同じ型の飛行機が"
        "さらに2機進入し、着陸せずに復行します。どの飛行機もスモークを引くことができます。",
        "視点は、設定で許された視点の間で、視点変更の間隔ごとに自動で切り替わります。映している飛行機が隠れそうなときは、"
        "それより早く切り替わります。着陸は、飛行機が止まるか滑走路を出たとき、墜落の数秒後、または5分後に終わり、"
        "すぐに次の着陸が準備されます。",
        "キーを押すか、マウスのボタンを押すか、マウスを動かすとスクリーンセーバーは終わります。",
    };
    h.settingsHeading = "設定";
    // Figures such as 12.4 miles, 8 to 1000 seconds and 7 to 18 o'clock are repeated here as text,
    // not shared with the English page.
    h.settings = {
        {"Normal Landing", "滑走路への1機の着陸を表示します。"},
        {"Carrier Landing", "航空母艦への着艦を表示します。"},
        {"Formation Landing", "3機の編隊での着陸を表示します。"},
        {"Select Airplanes",
         "それぞれの着陸の種類の下にあり、その着陸を飛ぶ飛行機を選びます。Selected と Available の間で名前を移します。"
         "少なくとも1機は選んだままにしてください。"},
        {"Select Scenery", "着陸の舞台となる飛行場（シーナリー）を選びます。"},
        {"Select Viewpoint", "切り替える視点を選びます（下記）。少なくとも1つ選んでください。"},
        {"Flare", "着陸する飛行機が接地の直前に機首を上げます。選ばないと、進入角のまま滑走路に降ります。"},
        {"Extra Airplane", "さらに2機が一緒に進入し、着陸せずに復行します。"},
        {"Sound", "エンジンの音を鳴らします。"},
        {"Environment",
         "昼か夜か：AUTOMATIC はコンピューターの時計で7時から18時までを昼、それ以外を夜にします。RANDOM は着陸ごとに"
         "選び、DAY と NIGHT はいつもその通りにします。"},
        {"Visibility", "見通せる距離をマイルで指定します（最大12.4マイル、20 km）。"},
        {"Viewpoint Change Interval", "視点を切り替える間隔を秒で指定します（8から1000）。"},
        {"Resolution",
         "Direct3D を使わずに描くときのウィンドウの大きさです。このスクリーンセーバーはいつも Direct3D で全画面に描くので、"
         "この設定は効きません。"},
        {"Graphics Quality",
         "AUTOMATIC (Default) は近くの物を詳しく、遠くの物を簡単に描きます。Detailed (Best Looking) はいつも詳しく、"
         "奥行きも最も細かく描きます。Fast (Low Quality) と Super Fast (Shabby) は遅いコンピューターのために、"
         "飛行機と兵装を簡単な形で描きます。"},
        {"Draw Ordinance", "飛行機の下の兵装を描きます。"},
        {"Fog", "遠くを見通し距離に応じてかすませます。"},
        {"Use Texture", "地面と滑走路灯を画像で描きます。"},
        {"Transparency", "スモーク、雲、ガラスを透けて見えるように描きます。"},
        {"OK", "設定を保存してダイアログを閉じます。"},
        {"Cancel", "保存せずにダイアログを閉じます。"},
        {"About", "プログラムの名前を表示します。"},
        {"Set Default",
         "スクリーンセーバーの設定と、飛行機と飛行場の一覧を初期値に戻します。Graphics Quality、Fog、Use Texture、"
         "Transparency はそのままです。"},
        {"Help (Japanese), Help (English)", "この説明書を日本語または英語で開きます。"},
        {"Web Page", "プログラムのウェブページを開きます。"},
    };
    h.viewsHeading = "視点";
    h.views = {
        {"Cockpit View", "着陸する飛行機の操縦席から、ヘッドアップディスプレイと共に見ます。"},
        {"ILS View", "航空母艦のブリッジ、または滑走路の脇から、着陸する飛行機を見ます。最終進入のときだけです。"},
        {"Air to Ground View", "飛行機の後ろから、滑走路または航空母艦の方を見ます。"},
        {"Ground to Air View", "滑走路または航空母艦の脇から飛行機を見ます。最終進入のときだけです。"},
        {"Air to Air View (1)", "着陸する飛行機の近くから、別の飛行機を見ます。"},
        {"Air to Air View (2)", "別の飛行機の近くから、着陸する飛行機を見ます。"},
        {"Spot Plane View", "着陸する飛行機と一緒に、少し後ろの上を飛ぶカメラから見ます。"},
    };
    h.filesHeading = "設定の保存先";
    h.files = {
        "OK を押すと、設定はプログラムの隣のデータフォルダ aerodriftscsv の2つのファイルに書かれます。driftscsv.cfg には"
        "スクリーンセーバー自身の設定が、config/flight.cfg には描画の設定（Graphics Quality、Draw Ordinance、Fog、"
        "Use Texture、Transparency）が入ります。変えなかった設定は、どちらのファイルでも元の値のままです。フォルダに"
        "書き込めないときは、そう表示してダイアログは開いたままになります。",
    };
    return h;
}

// Builds both pages afresh on each call and stores them in the caller's tree under relative paths
// with forward slashes.
inline void SdAddDocuments(SdTree &files)
{
    files["document/english.html"] = SdHelpPage(SdEnglishHelp());
    files["document/japanese.html"] = SdHelpPage(SdJapaneseHelp());
}

#endif
