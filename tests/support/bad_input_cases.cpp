#include "tests/support/bad_input_cases.h"

#include <iterator>
#include <stdexcept>

#include "core/model/data_file.h"
#include "tests/support/network_data.h"

namespace kanromo::test {

namespace {

// The name of each section of every_section() in the error detail.
const char* const kSectionStages[] = {
    "制御レコード", "水位レコード",   "散水パラメータ", "土壌名",  "代かき減水深",   "管理減水深",     "普通期減水深",
    "副水源",       "表題とケース名", "管種名",         "Ｃ値",    "管種の最小口径", "管種の口径上限", "標準口径",
    "口径の下限",   "口径の上限",     "仮口径",         "仮勾配",  "節点接続",       "管網構成",       "面積表",
    "流量表",       "雑給水の種類",   "雑給水の単位数", "加減圧点"};

// The line at which reading stops at the end of `text`: one after the last
// line end.
long long line_at_end(const std::string& text) {
    long long lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

// The connection records of small_network() with record 2 replaced.
std::string connections(const std::string& record2) {
    return "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n" + record2 + "\n3,,,,0,0,0,0,0,0,0,0,0,1,0\nE,,,,0,0,0,0,0,0,0,0,0,0,0";
}

}  // namespace

// A network that has every one of the 25 sections: designed diameters, both
// node tables, soils, a sub-source, miscellaneous water and a pressure point.
DataFileText every_section() {
    DataFileText d = small_network();
    d.set("制御レコード", "1,3,2,0,50,75,0,3,1,0,1,0")
        .set("水位レコード", "0.001,100,90,1,1,1")
        .set("散水パラメータ", "0.8,0,1,1")
        .insert_after("普通期減水深", "副水源", "2,0.5,0.5")
        .set("表題", "テスト地区\n普通期\n１日目")
        .insert_after("標準口径", "Dmin", "0,125,175")
        .insert_after("Dmin", "Dmax", "125,175,225")
        .insert_after("Dmax", "仮口径", "150,150")
        .insert_after("仮口径", "仮勾配", "3,3")
        .set("節点接続",
             "1,2,,,1,0,0,100,0,0,1,0,0,0,1\n"
             "2,3,,,1,0,0,100,0,0,1,0,0,1,1\n"
             "3,,,,0,0,0,0,0,0,0,0,0,1,0\n"
             "E,,,,0,0,0,0,0,0,0,0,0,0,0")
        .set("流量表", "1,10,0,0\n2,9,1,1\n3,8,1,1")
        .set("雑給水の種類", "畜舎,250")
        .set("雑給水の単位数", "1,0\n2,2\n3,1")
        .set("加減圧点", "3,95");
    return d;
}

std::vector<BadInputCase> cut_short_cases() {
    const DataFileText full = every_section();
    if (full.sections.size() != std::size(kSectionStages)) throw std::logic_error("a section without its name");
    std::vector<BadInputCase> cases;
    for (size_t s = 0; s < full.sections.size(); ++s) {
        DataFileText before;
        before.sections.assign(full.sections.begin(), full.sections.begin() + static_cast<long>(s));
        const std::string head = before.text() + full.sections[s].first + "\r\n*\r\n";
        const std::string& data = full.sections[s].second;
        // Cut right after the marker, and inside the data before its last
        // field.
        const std::string cut_data = data.substr(0, data.find_last_of(",\n") + 1);
        std::string with_data;
        for (char c : cut_data) with_data += c == '\n' ? std::string("\r\n") : std::string(1, c);
        for (const std::string& text : {head, head + with_data}) {
            cases.push_back({std::string(kSectionStages[s]) + " cut short", text, RunOutcome::ErrorExit,
                             "データファイル " + std::to_string(line_at_end(text)) +
                                 " 行目でファイルが終わりました（データが足りません）（" + kSectionStages[s] +
                                 "の節）"});
        }
    }
    return cases;
}

std::vector<BadInputCase> fault_class_cases() {
    const RunOutcome error = RunOutcome::ErrorExit, finished = RunOutcome::Finished;
    const std::string level_marker = "水位レコード\r\n*\r\n";
    std::string no_level_marker = small_network().text();
    no_level_marker.replace(no_level_marker.find(level_marker), level_marker.size(), "水位レコード\r\n");
    std::string no_area_marker = small_network().text();
    no_area_marker.replace(no_area_marker.find("面積\r\n*\r\n"), 9, "面積\r\n");
    std::string entries = "1,2,3";
    for (int i = 0; i < 1000; ++i) entries += ",2";
    std::string garbage;
    unsigned seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += static_cast<char>(seed >> 24);
    }
    const std::string cannot_power = "の計算でべき乗が計算できません（0 の負のべき乗、または負の数の小数乗）";
    const std::string cannot_create = "で作れません（件数が負か、大きすぎます）";
    const std::string never_reach = "流量の集計が 5 回の計算でも節点 1 に届きません";

    return {
        // Read up to the limit and one byte more: a longer file ends the
        // run before anything of it is read.
        {"data file beyond its limit", std::string(kMaxDataFileBytes + 1, '*'), error,
         "データファイル「KGA.DAT」が 16 MB を超えています（データファイルは 16 MB までです）"},
        {"empty file", "", error,
         "データファイル 1 "
         "行目から区切りの「*」を探しましたが、見つからないままファイルが終わりました（制御レコードの節）"},
        {"binary garbage", garbage, error,
         "データファイル 1 "
         "行目から区切りの「*」を探しましたが、見つからないままファイルが終わりました（制御レコードの節）"},
        {"missing marker of the last section", no_area_marker, error,
         "データファイル 51 行目から区切りの「*」を探しましたが、見つからないままファイルが終わりました（面積表の節）"},
        // The skipper runs on to the marker of the next section, and every
        // section after it is read one section late.
        {"missing marker in the middle", no_level_marker, error,
         "データファイル 52 "
         "行目から区切りの「*」を探しましたが、見つからないままファイルが終わりました（表題とケース名の節）"},
        {"negative soil count", small_network().set("散水パラメータ", "0.8,0,0,-1").text(), error,
         "土壌名の表を土壌の数 -1 " + cannot_create + "（散水パラメータの節、データファイル 9 行目）"},
        {"negative sub-source count", small_network().set("散水パラメータ", "0.8,0,-1,1").text(), error,
         "副水源の節点名の表を副水源の数 -1 " + cannot_create + "（散水パラメータの節、データファイル 9 行目）"},
        {"negative day count", small_network().set("水位レコード", "0.001,100,90,-2,0,0").text(), error,
         "水位レコードの日数 -2 で表を作れません（件数が負か、大きすぎます）"},
        {"negative diameter count", small_network().set("制御レコード", "1,-3,0,1,0,0,0,3,0,0,1,0").text(), error,
         "制御レコードの口径数 -3 で表を作れません（件数が負か、大きすぎます）"},
        // -1 days: no case at all, nothing is computed and the run ends
        // normally.
        {"day count of minus one", small_network().set("水位レコード", "0.001,100,90,-1,0,0").text(), finished, ""},
        {"negative miscellaneous kind count", small_network().set("水位レコード", "0.001,100,90,0,-1,0").text(), error,
         "水位レコードの雑給水の種類数 -1 で表を作れません（件数が負か、大きすぎます）"},
        {"negative pressure point count", small_network().set("水位レコード", "0.001,100,90,0,0,-1").text(), error,
         "加減圧点の節点名の表を加減圧点の数 -1 " + cannot_create + "（加減圧点の節）"},
        // Found by the fuzzer: a count of millions allocated tables the file
        // could never fill (seconds and gigabytes); now only what the file
        // fills is stored, and the run ends where the file does.
        {"huge soil count", small_network().set("散水パラメータ", "0.8,0,0,49999999").text(), error,
         "データファイル 56 行目でファイルが終わりました（データが足りません）（土壌名の節）"},
        {"huge day count", small_network().set("水位レコード", "0.001,100,90,40000000,0,0").text(), error,
         "データファイル 56 行目でファイルが終わりました（データが足りません）（表題とケース名の節）"},
        {"largest day count", small_network().set("水位レコード", "0.001,100,90,2147483647,0,0").text(), error,
         "水位レコードの日数 2147483647 が大きすぎます（普通期を加えたケースの数が整数の範囲を超えます）"},
        {"count beyond 32 bits", small_network().set("散水パラメータ", "0.8,0,0,2147483648").text(), error,
         "データファイル 9 行目の数値 2147483648 が整数の範囲を超えています（散水パラメータの節）"},
        {"huge pressure point count", small_network().set("水位レコード", "0.001,100,90,0,0,49999999").text(), error,
         "データファイル 56 "
         "行目から区切りの「*」を探しましたが、見つからないままファイルが終わりました（加減圧点の節）"},
        // Text in a number field reads as 0: a day count of 0 is fine, a
        // diameter of 0 leaves the link without a pipe.
        {"text as a count", small_network().set("水位レコード", "0.001,100,90,zz,0,0").text(), finished, ""},
        {"text as a diameter", small_network().set("節点接続", connections("2,3,,,abc,0,0,100,0,0,1,0,0,1,1")).text(),
         error, "管網 1 の 2 番目の管（2 - 3） の損失水頭（口径）" + cannot_power + "（ケース 1 の管網流量の修正）"},
        {"node named twice",
         small_network()
             .set("節点接続",
                  "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n2,3,,,100,0,0,100,0,0,1,0,0,1,1\n"
                  "2,,,,0,0,0,0,0,0,0,0,0,1,0\nE,,,,0,0,0,0,0,0,0,0,0,0,0")
             .set("面積", "1,0,10,0,1\n2,10000,9,0,1\n2,10000,8,0,1")
             .text(),
         error,
         never_reach + "（下流の管に流量が届かない節点: 1, 2。入・出の管の数に集計の規則がない節点か、"
                       "上流の節点より前に書かれた節点がないか確かめてください）（ケース 1 の流量の集計）"},
        // The link 2 - 3 has no pipe; it takes the data of the slot 2 → 9,
        // which has no pipe number either, and the run goes on.
        {"successor without a record",
         small_network()
             .set("制御レコード", "1,3,0,1,0,0,0,3,0,1,1,0")
             .set("節点接続", connections("2,9,,,100,0,0,100,0,0,1,0,0,1,1"))
             .text(),
         finished, "", "      2       -     3       の接続管路は有りません"},
        {"loop-list link without a pipe",
         small_network().set("制御レコード", "1,3,0,1,0,0,0,3,0,1,1,0").set("管網", "1,2,3\n\n1,3\nE").text(), error,
         "管網 2 の 1 番目の管（1 - 3） の損失水頭（口径）" + cannot_power + "（ケース 1 の管網流量の修正）",
         "      1       -     3       の接続管路は有りません"},
        {"flows that never reach node 1",
         small_network().set("面積", "1,10000,10,0,1\n2,10000,9,0,1\n3,10000,8,0,1").text(), error,
         never_reach + "（節点 1 自身に流出量があるか、節点 1 に入る流量が合計と合いません）（ケース 1 の流量の集計）"},
        {"accuracy 0", small_network().set("水位レコード", "0,100,90,0,0,0").text(), error,
         "管網の流量修正が 10000 回の繰り返しで収まりません: 管網番号 1（Σh = 9E-05）、計算精度 0"
         "（ケース 1 の管網流量の修正）"},
        // A pipe of length 0 loses no head; only the diameter design
        // divides by the length.
        {"zero length", small_network().set("節点接続", connections("2,3,,,100,0,0,0,0,0,1,0,0,1,1")).text(), finished,
         ""},
        {"zero length of a designed pipe",
         small_network()
             .set("制御レコード", "1,3,0,0,0,0,0,3,0,0,1,0")
             .insert_after("標準口径", "Dmin", "0,125,175")
             .insert_after("Dmin", "Dmax", "125,175,225")
             .insert_after("Dmax", "仮口径", "150")
             .insert_after("仮口径", "仮勾配", "3")
             .set("節点接続",
                  "1,2,,,1,0,0,100,0,0,1,0,0,0,1\n2,3,,,1,0,0,0,0,0,1,0,0,1,1\n"
                  "3,,,,0,0,0,0,0,0,0,0,0,1,0\nE,,,,0,0,0,0,0,0,0,0,0,0,0")
             .text(),
         error,
         "管網 1 の 2 番目の管（2 - 3） の動水勾配（管路長）の計算で 0 による割り算になりました（ケース 1 "
         "の口径の設計）"},
        {"zero C", small_network().set("C値", "0").text(), error,
         "管網 1 の 1 番目の管（1 - 2） の損失水頭（Ｃ値）" + cannot_power + "（ケース 1 の管網流量の修正）"},
        {"zero diameter", small_network().set("節点接続", connections("2,3,,,0,0,0,100,0,0,1,0,0,1,1")).text(), error,
         "管網 1 の 2 番目の管（2 - 3） の損失水頭（口径）" + cannot_power + "（ケース 1 の管網流量の修正）"},
        {"zero efficiency", small_network().set("散水パラメータ", "0,0,0,1").text(), error,
         "節点 1 の散水効率で割った需要量の計算で 0 による割り算になりました（ケース 1 の節点需要量の計算）"},
        {"four pipes entering a node",
         small_network()
             .set("節点接続",
                  "1,2,3,4,100,100,100,100,100,100,1,1,1,0,3\n2,5,,,100,0,0,100,0,0,1,0,0,1,1\n"
                  "3,5,,,100,0,0,100,0,0,1,0,0,1,1\n4,5,,,100,0,0,100,0,0,1,0,0,1,1\n"
                  "6,5,,,100,0,0,100,0,0,1,0,0,0,1\n5,,,,0,0,0,0,0,0,0,0,0,4,0\nE,,,,0,0,0,0,0,0,0,0,0,0,0")
             .set("管網", "1,2,5\n\n1,3,5\n\n1,4,5\n\n6,5\nE")
             .set("面積", "1,0,10,0,1\n2,100,9,0,1\n3,100,9,0,1\n4,100,9,0,1\n6,100,9,0,1\n5,100,8,0,1")
             .text(),
         error,
         "節点「5」に入る管路が 3 本を超えています（4 本目は節点接続の 5 件目、節点「6」からの管路です。"
         "一つの節点に入る管路は 3 本までです）"},
        // The pipes-in count of a record names a fourth pipe entering the
        // node that its pipes do not show.
        {"four pipes in by the count",
         small_network().set("節点接続", connections("2,3,,,100,0,0,100,0,0,1,0,0,4,1")).text(), error,
         "節点接続の 2 件目の節点の 4 本目の入る管が節点に入る管の管番号の表の範囲を超えています"
         "（入る管は 3 本までです）（ケース 1 の流量の集計）"},
        {"401 nodes",
         small_network().set("節点接続", test::network_input::chain_connections(401)).set("管網", "N1,N2\nE").text(),
         error,
         "節点が 400 を超えています（400 "
         "件目の記録のあとに終わりの「E」がなく、「N401」が続いています）（節点接続の節、データファイル 443 行目）"},
        {"more than 1000 loop-list entries", small_network().set("管網", entries + "\nE").text(), error,
         "管網の記入が 1000 を超えています（1000 件目までに終わりの「E」がありません）（管網構成の節、データファイル "
         "49 行目）"},
        {"one-node group", small_network().set("管網", "1,2,3\n\n3\nE").text(), error,
         "管網番号 2 の組は節点「3」一つだけです（組には 2 つ以上の節点が要ります）"},
    };
}

}  // namespace kanromo::test
