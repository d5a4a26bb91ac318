// The description tables of the five languages: their counts, order,
// lengths and glyphs, the rows the popups and constructors rely on, the
// translations read against their keyed sources, and the few rows every
// translation keeps in English.
#include "chart/xp/tests/xp_fixture.h"

#include "chart/ch2_s57.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_tables.h"

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

using namespace xptest;

namespace {

// n is a string number counted from 1, not a system text index. A caller that starts from an index
// must first turn it into a number through xp_SystemTextResourcesLL, as tableText does for table
// 'S'.
std::string text(const XpStringTable* table, int n) { return Counted(xp_TableString(table, n)); }

// Takes a single-byte code. Control codes below 32, the block from 128 to 160 and a few symbols
// such as 166, 168 and 183 to 190 are refused. The accented letters from 192 up pass, so a
// translation may use them freely, while a stray code in a table shows up as a failure with its
// number.
bool drawable(unsigned char c)
{
    return c == 32 || (c >= 33 && c <= 127) || (c >= 161 && c <= 165) || c == 167 || c == 169 || c == 176 ||
           c == 177 || c == 181 || c == 182 || c >= 191;
}

// Every string of a table: lengths, glyphs, and a walk that ends at the
// table's last byte.
void checkTable(const XpStringTable* table, int count, size_t longest, const std::string& name)
{
    // The same checks run for fifteen tables, so the name is what tells their failures apart.
    SCOPED_TRACE(name);
    // The caller passes the number of strings that carry the table's content. The table holds one
    // more, the empty string that closes it, which is checked after the walk.
    EXPECT_EQ(table->count, count + 1);
    uint32_t bytes = 0;
    for (int n = 1; n <= table->count; ++n) {
        const uint8_t* s = xp_TableString(table, n);
        // Stops the walk before a null string is read through s[0]. In a helper like this ASSERT
        // leaves only the helper, so the caller goes on to its next table.
        ASSERT_NE(s, nullptr) << n;
        // A string takes one length byte plus its characters: "and" takes 4 bytes and an empty
        // string 1. Their sum must come to table->size, which shows that the walk covers the data
        // with nothing left over.
        bytes += s[0] + 1u;
        EXPECT_LE(s[0], longest) << n << " " << Counted(s);
        // Characters sit at 1 to s[0], after the length byte. An empty string has none, so the
        // loop does not run.
        for (int i = 1; i <= s[0]; ++i) {
            EXPECT_TRUE(drawable(s[i])) << n << " " << Counted(s) << " code " << int{s[i]};
        }
    }
    EXPECT_EQ(bytes, table->size);
    EXPECT_EQ(text(table, table->count), "");
    // Valid string numbers are 1 to table->count. The lookup must answer null just outside both
    // ends.
    EXPECT_EQ(xp_TableString(table, table->count + 1), nullptr);
    EXPECT_EQ(xp_TableString(table, 0), nullptr);
}

} // namespace

// Runs checkTable on the word, attribute and system tables of the five languages. All five must
// hold the same number of strings, since one index table and one set of row numbers address them
// all.
TEST(XpTables, CountsLengthsAndGlyphs)
{
    // One less than the table's count, because checkTable adds the closing empty string back. The
    // number comes from the English table, so for English the count check compares the table with
    // itself; the two bounds below give it a fixed range, and the other languages are held to the
    // same count.
    const int systemStrings = xp_EnglishSystemTextResourcesTable.count - 1;
    EXPECT_GT(systemStrings, 1000);
    EXPECT_LT(systemStrings, 1200);
    for (int l = 0; l < 5; ++l) {
        checkTable(kLanguageSets[l].words, XP_WORD_ROWS, 49, std::string(kLanguageNames[l]) + " words");
        checkTable(kLanguageSets[l].attributes, XP_ATTRIBUTE_STRINGS, 50, std::string(kLanguageNames[l]) + " names");
        checkTable(kLanguageSets[l].system, systemStrings, 50, std::string(kLanguageNames[l]) + " system texts");
        // Strings 1 and 261 are empty in each language, which leaves 2 to 260 for names. That
        // makes 259, the number of 'A' rows expected from each source in
        // EveryRowTranslatedExceptTheListedOnes.
        EXPECT_EQ(text(kLanguageSets[l].attributes, 1), "");
        EXPECT_EQ(text(kLanguageSets[l].attributes, 261), "");
    }
}

// One index table serves the five languages: string numbers follow the
// indices, the empty texts (the detailed class descriptions among them)
// share one string, and the indices the popups read hold their texts.
TEST(XpTables, SystemTextIndices)
{
    EXPECT_EQ(xp_SystemTextResourcesLL[XP_TEXT_ERROR], 1u);
    EXPECT_EQ(xp_SystemTextResourcesLL[XP_TEXT_NO_DATA], 2u);
    EXPECT_EQ(xp_SystemTextResourcesLL[XP_TEXT_UNKNOWN], 3u);
    // Number of the last non-empty string met. Numbering starts at 1, so 0 lets the first one
    // pass.
    uint32_t last = 0;
    std::set<uint32_t> empties;
    for (int i = 0; i < XP_SYSTEM_TEXT_INDICES; ++i) {
        const uint32_t n = xp_SystemTextResourcesLL[i];
        ASSERT_GE(n, 1u);
        // Strictly below count: the closing string is no target for an index, so the shared empty
        // text is a different string from the closing one.
        ASSERT_LT(n, static_cast<uint32_t>(xp_EnglishSystemTextResourcesTable.count)) << i;
        if (text(&xp_EnglishSystemTextResourcesTable, static_cast<int>(n)).empty()) {
            // Empty texts stay out of the order check. Many indices point back to the one shared
            // string, and its number would break the rising sequence.
            empties.insert(n);
        } else {
            // Strictly greater, so two indices with a text cannot share a string number, even when
            // their texts are spelt alike.
            EXPECT_GT(n, last) << "index " << i;
            last = n;
        }
    }
    EXPECT_EQ(empties.size(), 1u);
    for (int c : {0, 14, 159, 200, 218}) {
        // A class takes two indices, its name and then its detailed description. Codes from 200
        // use another base because 160 to 199 take no indices: code 159 stands at 2419 + 318 =
        // 2737, and code 200 follows at 2339 + 400 = 2739.
        const int pair = c < 200 ? 2419 + 2 * c : 2339 + 2 * c;
        EXPECT_EQ(xp_SystemTextResourcesLL[pair + 1], *empties.begin()) << c;
    }
    // The value texts stand where the chart format puts them.
    EXPECT_EQ(xp_sglAttributeEncodingTable[BCNSHP].parameter, 3);
    EXPECT_EQ(xp_sglAttributeEncodingTable[COLOUR].parameter, 801);
    const char* rocks[] = {"Rocks", "Rochers", "Rocas", "Felsen", "Scogli"};
    for (int l = 0; l < 5; ++l) {
        EXPECT_EQ(text(kLanguageSets[l].system, static_cast<int>(xp_SystemTextResourcesLL[XP_TEXT_ROCKS])), rocks[l]);
    }
    for (int row = 0; row < XP_ATTRIBUTE_CODES; ++row) {
        const AttributeEncoding& xp = xp_sglAttributeEncodingTable[row];
        // Rows beyond the reader's table are compared with a default entry, so they must be blank
        // here. The bound also keeps the loop from reading past the reader's rows.
        const AttributeEncoding reader = row < CH2_ATTRIBUTE_ROWS ? sglAttributeEncodingTable[row] : AttributeEncoding{};
        EXPECT_STREQ(xp.acronym, reader.acronym) << row;
        EXPECT_EQ(xp.code, reader.code) << row;
        EXPECT_EQ(xp.storageType, reader.storageType) << row;
        EXPECT_EQ(xp.parameter, reader.parameter) << row;
    }
}

// The English system texts are the reader's, with the detailed class
// descriptions emptied, none longer than 50 and the class names worded
// for a reader.
TEST(XpTables, EnglishSystemTextsFollowTheReader)
{
    int differing = 0;
    for (int i = 0; i < XP_SYSTEM_TEXT_INDICES; ++i) {
        const std::string xp = text(&xp_EnglishSystemTextResourcesTable, static_cast<int>(xp_SystemTextResourcesLL[i]));
        const std::string reader = cglSystemTextResourcesEnglish[i];
        // Adds 1 for a text that was reworded. Emptied texts do not count, or the dropped class
        // descriptions would swamp the figure.
        differing += xp != reader && !xp.empty();
    }
    // An exact count, so an edit that makes one more English text differ from the reader's, or
    // brings one back to it, has to change this number too.
    EXPECT_EQ(differing, 32) << "the edits of english.txt";
    // Goes from index to string number to text, the two steps needed to read a system text.
    const auto at = [](int index) {
        return text(&xp_EnglishSystemTextResourcesTable, static_cast<int>(xp_SystemTextResourcesLL[index]));
    };
    EXPECT_EQ(at(2419 + 2 * BOYLAT), "Lateral buoy");
    EXPECT_EQ(at(2419 + 2 * TOPMAR), "Topmark");
    EXPECT_EQ(at(2419), "Invalid feature");
    EXPECT_EQ(at(2339 + 2 * 200), "Addresses");
    // This text is exactly 50 characters long, the most that checkTable allows a system text.
    EXPECT_EQ(at(2339 + 2 * 212), "Suitable Navigational Purpose (Quillarex specific)");
    EXPECT_EQ(at(3), "Stake, pole, perch, post");
    EXPECT_EQ(at(801), "White");
    EXPECT_EQ(at(813), "Pink");
}

// Rows quoted for all five languages, as quoted.
TEST(XpTables, QuotedRows)
{
    struct Case {
        // 'W' picks the words, 'A' the attribute names, and anything else the system texts.
        char table;
        // A string number within the table, for 'S' as well. SourceRow::key differs: for 'S' it is
        // an index.
        int n;
        // One text per language in the order of kLanguageSets. A null entry leaves that language
        // unchecked for the row.
        const char* texts[5];
    } cases[] = {
        {'W', 1, {".", ".", ".", ".", "."}},
        {'W', 2, {"Abbreviated description:", "Caractéristiques abrégées:", "Descripción abreviada:", "Abkürzung:",
                  "Descrizione abbreviata:"}},
        {'W', 3, {"light", "feu", "luz", "Feuer", "luce"}},
        {'W', 4, {"a period of", "une période de", "periodo de", "alle", "periodo"}},
        {'W', 5, {"seconds", "secondes", "segundos", "Sekunden", "secondi"}},
        {'W', 6, {"a range of", "une portée de", "alcance de", "sichtbar auf", "portata"}},
        {'W', 7, {"miles", "milles", "millas", "Meilen", "miglia"}},
        {'W', 8, {"fixed light", "feu fixe", "luz fija", "Festfeuer", "luce fissa"}},
        {'W', 9, {"fog signal", "un signal de brume", "tipo de señal de niebla", "Nebelsignal", "segnale da nebbia"}},
        {'W', 10, {"daymark", "marque de jour", "marca de día", "Seezeichen", "segnalamento diurno"}},
        {'W', 11, {"topmark", "Voyant", "marca de tope", "Toppzeichen", "Miraglio"}},
        {'W', 12, {"having", "ayant", "habiente", "-", "-"}},
        {'W', 13, {"with", "avec", "con", "mit", "con"}},
        {'W', 14, {"and", "et", "y", "-", "e"}},
        {'W', 15, {"-", "un", "una", "-", "di"}},
        {'W', 94, {"flashing", "à éclats", "de destellos", "Blitzfeuer", "lampeggiante"}},
        {'W', 99, {"isophase", "isophase", "isofase", "Gleichtaktfeuer", "isofase"}},
        {'W', 118, {"an explosive", "explosif", "explosivo", "einem Knall als", "esplosivo"}},
        {'W', 127, {"a horn as", "à corne", "de bocina", "einem Horn als", "a corno"}},
        {'W', 128, {"cardinal buoy", "bouée cardinale", "boya cardinal", "KardinalBoje", "boa cardinale"}},
        {'W', 131, {"lateral buoy", "bouée latérale", "boya lateral", "Lateralboje", "boa laterale"}},
        {'W', 134, {"cardinal beacon", "balise cardinale", "baliza cardinal", "Kardinalbake", "meda cardinale"}},
        {'W', 139, {"North", "Nord", "norte", "Nord", "nord"}},
        {'W', 150, {"(nun, i.e.conical shape)", "(forme: conique)", "(forma: cónica)", "(Form: konisch)",
                    "(forma conica)"}},
        {'W', 158, {"(stake, pole, perch or post)", "(pieu, poteau ou perche)", "(estaca, pilote, percha o pilar)",
                    "(Pfahl, Stange oder Säule)", "(tronco, palo, pertica o pilastro)"}},
        {'W', 165, {"; shape: cone, point up", "; forme: cône, pointe en haut", "; forma: cono con punta hacia arriba",
                    ";Spitzform: Spitze nach oben", "; forma: cono con punta verso l'alto"}},
        {'W', 174, {"; shape:two cones, point to point", nullptr, nullptr, nullptr, nullptr}},
        {'W', 184, {"; shape: horizontal rectangle,", nullptr, nullptr, nullptr, nullptr}},
        {'W', 188, {"; shape: triangle, point up", nullptr, nullptr, nullptr, nullptr}},
        {'W', 197, {"Other Info", nullptr, nullptr, nullptr, nullptr}},
        {'W', 198, {"Vertical Soundings", nullptr, nullptr, nullptr, nullptr}},
        {'A', 2, {"Beacon shape", nullptr, nullptr, nullptr, nullptr}},
        {'A', 73, {"Colour", "Couleur", "Color", "Farbe", "Colore"}},
        {'A', 110, {"Object name", "Nom de l'objet", "Nombre del objeto", "Objektname", "Nome dell'oggetto"}},
        {'A', 153, {"Abbreviate characteristic for a  navigational aids", nullptr, nullptr, nullptr, nullptr}},
        {'A', 245, {"Route", nullptr, nullptr, nullptr, nullptr}},
        {'A', 247, {"Number of Spans", nullptr, nullptr, nullptr, nullptr}},
        {'A', 260, {"Category of Marker", nullptr, nullptr, nullptr, nullptr}},
        {'S', 1, {"ERROR TEXT (ENGLISH)", "ERREUR DANS LE TEXTE (FRANÇAIS)", "ERROR TEXTO (ESPAÑOL)",
                  "Fehlerbeschreibung (Deutsch)", "ERRORE NEL TESTO (ITALIANO)"}},
        {'S', 2, {"Data not available", "Donnée non disponible", "Datos no disponibles", "Keine Daten verfügbar",
                  "Nessun dato disponibile"}},
        {'S', 3, {"Unknown", "Inconnu", "Desconocido", "Unbekannt", "Sconosciuto"}},
    };
    for (const Case& c : cases) {
        for (int l = 0; l < 5; ++l) {
            if (c.texts[l] == nullptr) {
                continue;
            }
            const XpStringTable* table = c.table == 'W'   ? kLanguageSets[l].words
                                         : c.table == 'A' ? kLanguageSets[l].attributes
                                                          : kLanguageSets[l].system;
            // The quoted texts go through L1 because the tables store accented letters as single
            // Latin-1 bytes; comparing the literal as written would fail at the first accent.
            EXPECT_EQ(text(table, c.n), L1(c.texts[l])) << c.table << c.n << " " << kLanguageNames[l];
        }
    }
    // These two go through the index table, unlike the cases above, and so show that the shared
    // indices land on the right French strings: 801 + 2 is COLOUR value 3, red.
    EXPECT_EQ(text(&xp_FrenchSystemTextResourcesTable,
                   static_cast<int>(xp_SystemTextResourcesLL[2419 + 2 * BOYLAT])),
              L1("Bouée latérale"));
    EXPECT_EQ(text(&xp_FrenchSystemTextResourcesTable, static_cast<int>(xp_SystemTextResourcesLL[801 + 2])),
              "Rouge");
}

// The six colour sets of each language, in the order of the COLOUR values.
TEST(XpTables, ColourSets)
{
    const std::vector<const char*> en = {"white", "black", "red", "green", "blue", "yellow", "grey",
                                         "brown", "amber", "violet", "orange", "magenta", "pink"};
    const std::vector<const char*> frM = {"blanc", "noir", "rouge", "vert", "bleu", "jaune", "gris",
                                          "marron", "ambre", "violet", "orange", "magenta", "rose"};
    const std::vector<const char*> frF = {"blanche", "noire", "rouge", "verte", "bleue", "jaune", "grise",
                                          "marron", "ambre", "violette", "orange", "magenta", "rose"};
    const std::vector<const char*> es = {"blanca", "negra", "roja", "verde", "azul", "amarilla", "gris",
                                         "castaña", "ámbar", "violeta", "naranja", "magenta", "rosa"};
    const std::vector<const char*> deN = {"weisses", "schwarzes", "rotes", "grünes", "blaues",
                                          "gelbes", "graues", "braunes", "bernsteinfarbiges", "violettes",
                                          "orange", "magenta-rotes", "rosafarbenes"};
    // The topmark set differs from the fixed-light set in one entry, position 10, which is COLOUR
    // value 11: "oranges" instead of "orange".
    std::vector<const char*> deE = deN;
    deE[10] = "oranges";
    const std::vector<const char*> deB = {"weissem", "schwarzem", "rotem", "grünem", "blauem",
                                          "gelbem", "grauem", "braunem", "bernsteinfarbigem", "violettem",
                                          "orange", "magenta-rotem", "rosafarbenem"};
    const std::vector<const char*> deF = {"weisse", "schwarze", "rote", "grüne", "blaue",
                                          "gelbe", "graue", "braune", "bernsteinfarbige", "violette",
                                          "orange", "magenta-rote", "rosafarbene"};
    const std::vector<const char*> itF = {"bianca", "nera", "rossa", "verde", "blu", "gialla", "grigia",
                                          "marrone", "ambra", "viola", "arancione", "magenta", "rosa"};
    const std::vector<const char*> itM = {"bianco", "nero", "rosso", "verde", "blu", "giallo", "grigio",
                                          "marrone", "ambrata", "viola", "arancione", "magenta", "rosa"};
    // Sets A fixed light, B light, C buoy, D beacon, E topmark, F daymark.
    const std::vector<const char*>* sets[5][6] = {
        {&en, &en, &en, &en, &en, &en},
        {&frM, &frM, &frF, &frF, &frM, &frF},
        {&es, &es, &es, &es, &es, &es},
        {&deN, &deB, &deF, &deF, &deE, &deF},
        {&itF, &itF, &itF, &itF, &itM, &itM},
    };
    for (int l = 0; l < 5; ++l) {
        for (int set = 0; set < 6; ++set) {
            for (int v = 0; v < 13; ++v) {
                // Six sets of 13 colours fill word rows 16 to 93, right up to the light characters
                // that begin at 94. French buoy black is set 2, v 1: 16 + 26 + 1 = row 43,
                // "noire".
                EXPECT_EQ(text(kLanguageSets[l].words, 16 + 13 * set + v), L1((*sets[l][set])[v]))
                    << kLanguageNames[l] << " set " << char('A' + set) << " colour " << v + 1;
            }
        }
    }
}

// The rows the word templates rely on: German light characters carry their
// noun and German fog categories end in "als"; topmark shapes open with
// their own separator, buoy and beacon shapes are in brackets.
TEST(XpTables, WordRowsFitTheTemplates)
{
    for (int l = 0; l < 5; ++l) {
        SCOPED_TRACE(kLanguageNames[l]);
        for (int n = 165; n <= 196; ++n) {
            const std::string shape = text(kLanguageSets[l].words, n);
            // rfind with position 0 can match only at the start, so this is a starts-with test.
            EXPECT_TRUE(shape.rfind(";", 0) == 0 || shape.rfind(", ", 0) == 0) << n << " " << shape;
        }
        // Rows 150 to 157 are the buoy shapes and 158 to 164 the beacon shapes, the split that
        // ValueTextsAgreeWithTheWordRows uses as well.
        for (int n = 150; n <= 164; ++n) {
            const std::string shape = text(kLanguageSets[l].words, n);
            EXPECT_TRUE(shape.front() == '(' && shape.back() == ')') << n << " " << shape;
        }
    }
    for (int n = 94; n <= 117; ++n) {
        // Lower-cased first so that the noun is found both as a separate "Feuer" and inside a
        // compound such as "Blitzfeuer".
        std::string character = text(&xp_GermanTable, n);
        for (char& c : character) {
            // The cast to unsigned char is needed: Latin-1 letters lie above 127, and std::tolower
            // is undefined for the negative values a signed char would give.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_NE(character.find("feuer"), std::string::npos) << n << " " << character;
    }
    for (int n = 118; n <= 127; ++n) {
        const std::string fog = text(&xp_GermanTable, n);
        // The space belongs to the test: "als" has to stand as a word of its own at the end, as in
        // "einem Knall als".
        EXPECT_EQ(fog.substr(fog.size() - 4), " als") << n;
    }
}


namespace {

// A row of a language's keyed source: its English and its text (Latin-1).
struct SourceRow {
    char table = 0;
    // For 'W' and 'A' the string number in the table, for 'S' the system text index. tableText
    // makes the same distinction.
    int key = 0;
    std::string english;
    std::string text;
    // Set when the source line ends in the word "untranslated". The text member then repeats the
    // English.
    bool untranslated = false;
};

// The quoted texts of a source line, with \" and \\ undone.
std::vector<std::string> quotedTexts(const std::string& line)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '"') {
            continue;
        }
        std::string text;
        // Ends with i on the closing quote, and the outer loop's ++i steps over it. Otherwise the
        // closing quote would be taken for the opening of another text.
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the text. A backslash at the very end of the line has nothing to escape and is kept.
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
            }
            text.push_back(line[i]);
        }
        texts.push_back(L1(text));
    }
    return texts;
}

// Gives the rows in file order. A line such as W 3 "light" "feu" becomes table 'W', key 3, English
// "light" and text "feu".
std::vector<SourceRow> readSource(const std::string& language)
{
    std::ifstream in(std::string(K5_TEST_SOURCE_DIR) + "/../xp/data/" + language + ".txt");
    // A source that cannot be opened is recorded as a failure but does not stop the test; the
    // function then returns no rows.
    EXPECT_TRUE(in) << language;
    std::vector<SourceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Only lines that open with a table letter and a space are rows, and the rest of the file
        // is passed over. The length test comes first so that line[0] and line[1] exist when they
        // are read.
        if (line.size() < 4 || line[1] != ' ' || (line[0] != 'W' && line[0] != 'A' && line[0] != 'S')) {
            continue;
        }
        SourceRow row;
        row.table = line[0];
        // std::stoi stops at the first character after the digits, so the quoted texts behind the
        // key do no harm. It throws if no number follows the letter.
        row.key = std::stoi(line.substr(2));
        const std::vector<std::string> texts = quotedTexts(line);
        // The marker is 12 letters long and must be the very end of the line; a trailing space
        // would hide it, and the line would then be expected to hold two texts.
        row.untranslated = line.size() > 12 && line.compare(line.size() - 12, 12, "untranslated") == 0;
        // A kept row quotes just its English, a translated row its English and then the
        // translation.
        EXPECT_EQ(texts.size(), row.untranslated ? 1u : 2u) << line;
        if (texts.empty()) {
            continue;
        }
        row.english = texts[0];
        row.text = row.untranslated ? texts[0] : texts.back();
        rows.push_back(row);
    }
    return rows;
}

// In the order of kLanguageSets without English, which stands first there. Position l here is
// therefore language l + 1 in tableText.
const char* const kTranslations[] = {"french", "spanish", "german", "italian"};

// Reads a table by source key, so that source rows and tables can be compared directly. An 'S' key
// must lie below XP_SYSTEM_TEXT_INDICES, as it subscripts the index table without a check.
std::string tableText(int language, char table, int key)
{
    const LanguageSet& set = kLanguageSets[language];
    if (table == 'W') {
        return text(set.words, key);
    }
    if (table == 'A') {
        return text(set.attributes, key);
    }
    return text(set.system, static_cast<int>(xp_SystemTextResourcesLL[key]));
}

// The rows every translation keeps in English, and why.
struct KeptRows {
    char table;
    // First and last both belong to the range, in the same keys as the sources: index 982 is kept
    // in English, 983 is not.
    int first;
    int last;
    const char* reason;
};
const KeptRows kKeptInEnglish[] = {
    {'A', 177, 177, "Zip + 4: the name of the United States postal code with its four-digit extension"},
    {'A', 188, 188, "Zip + 4: the same name for the right-hand side of a road"},
    {'S', 883, 982, "the names of the geodetic datums (WGS 84, European 1950 ...), as the datum lists publish them"},
};

bool keptInEnglish(char table, int key)
{
    for (const KeptRows& kept : kKeptInEnglish) {
        if (kept.table == table && key >= kept.first && key <= kept.last) {
            return true;
        }
    }
    return false;
}

// The attribute names and system texts spelt as their English: words the
// language shares with English (Radar, Canal, Guyot ...), by key.
const char* const kSharedWords[] = {
    // French
    "A 99 A 111 A 121 A 212 A 242 S 8 S 58 S 67 S 68 S 82 S 126 S 128 S 133 S 136 S 168 S 198 S 206 S 210 "
    "S 233 S 243 S 292 S 369 S 404 S 412 S 427 S 435 S 444 S 460 S 492 S 494 S 559 S 810 S 811 S 812 S 862 "
    "S 867 S 869 S 871 S 872 S 876 S 1081 S 1082 S 1124 S 1137 S 2459 S 2463 S 2611 S 2721 S 2741 S 2751",
    // Spanish
    "A 212 A 257 S 133 S 427 S 444 S 462 S 494 S 812 S 845 S 847 S 863 S 871 S 872 S 879 S 1064 S 1067 "
    "S 1073 S 2463",
    // German
    "A 99 A 119 A 132 A 212 A 245 A 257 S 82 S 133 S 134 S 136 S 161 S 204 S 209 S 210 S 369 S 396 S 404 "
    "S 412 S 427 S 476 S 487 S 494 S 564 S 580 S 811 S 812 S 847 S 872 S 985 S 986 S 1057 S 1064 S 1073 "
    "S 1085 S 2461 S 2551 S 2721 S 2729",
    // Italian
    "A 212 A 257 S 133 S 404 S 427 S 494 S 812 S 863 S 871 S 872 S 1044 S 1064 S 1073 S 1081 S 1082",
};

// Splits on white space and joins each letter and number again as "A 99", the form in which the
// test builds its keys. Pieces of a list in kSharedWords must therefore end in a space where
// another follows: without it "S 210" and "S 233" would run together and shift the pairs after
// them.
std::set<std::string> keySet(const char* keys)
{
    std::set<std::string> out;
    std::istringstream in(keys);
    std::string table, key;
    while (in >> table >> key) {
        out.insert(table + " " + key);
    }
    return out;
}

// Latin-1 capitals run from 192 to 222, with the multiplication sign at 215 among them.
bool isUpper(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222 && c != 215); }
// 247 is the division sign, the one code from 223 up that is no letter.
bool isLetter(unsigned char c) { return isUpper(c) || (c >= 'a' && c <= 'z') || (c >= 223 && c != 247); }
// A capital and its small letter lie 32 apart in both ranges: 'A' 65 becomes 97, and É 201 becomes
// 233. This does not depend on the locale, as std::tolower does.
unsigned char lower(unsigned char c) { return isUpper(c) ? static_cast<unsigned char>(c + 32) : c; }

// The words of four letters or more of a text, lower-cased.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::string word;
    // Runs one step past the end and reads a space there, so a word that closes the text is stored
    // like the others.
    for (size_t i = 0; i <= text.size(); ++i) {
        const auto c = static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
        if (isLetter(c)) {
            word.push_back(static_cast<char>(lower(c)));
            continue;
        }
        // The words for "shape" are labels in the rows. If they counted, two different shapes
        // would agree on the label alone; "(forme: conique)" gives just "conique".
        if (word.size() >= 4 && word != "shape" && word != "forme" && word != "forma" && word != "form") {
            out.push_back(word);
        }
        word.clear();
    }
    return out;
}

// Two words share a term when one holds the other ("Bakenturm" and "Turm")
// or both hold the same six letters ("Seezeichen", "Tagessichtzeichen").
bool sameTerm(const std::string& x, const std::string& y)
{
    if (x.find(y) != std::string::npos || y.find(x) != std::string::npos) {
        return true;
    }
    // Trying the six-letter runs of x alone is enough, since a run common to both is one of them.
    // "seezeichen" meets "tagessichtzeichen" at i = 3 with "zeiche". Writing i + 6 on the left
    // avoids an unsigned subtraction that would wrap for shorter words.
    for (size_t i = 0; i + 6 <= x.size(); ++i) {
        if (y.find(x.substr(i, 6)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One common term is enough. If either text has no word that words() keeps, such as a lone "-",
// the answer is false.
bool shareATerm(const std::string& a, const std::string& b)
{
    for (const std::string& x : words(a)) {
        for (const std::string& y : words(b)) {
            if (sameTerm(x, y)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Every row of the four translations is translated, except the listed rows
// kept in English; the tables hold what the sources say, and a translation
// spelt as its English is one of the words the language shares with it.
TEST(XpTables, EveryRowTranslatedExceptTheListedOnes)
{
    for (int l = 0; l < 4; ++l) {
        SCOPED_TRACE(kTranslations[l]);
        const std::set<std::string> shared = keySet(kSharedWords[l]);
        std::set<std::string> sharedFound;
        std::map<char, int> rows;
        for (const SourceRow& row : readSource(kTranslations[l])) {
            const std::string key = std::string(1, row.table) + " " + std::to_string(row.key);
            ++rows[row.table];
            // Checked in both directions: a row marked untranslated must be listed in
            // kKeptInEnglish, and a listed row must carry the mark.
            EXPECT_EQ(row.untranslated, keptInEnglish(row.table, row.key)) << key << " " << row.english;
            EXPECT_EQ(tableText(l + 1, row.table, row.key), row.text) << key;
            // The source also quotes the English it was translated from. When an English text
            // changes, this fails until the row is brought up to date in the four sources.
            EXPECT_EQ(tableText(0, row.table, row.key), row.english) << key;
            // Word rows are exempt, as many are punctuation or short words that coincide, such as
            // "." in row 1 or the French "isophase".
            if (row.table != 'W' && !row.untranslated && row.text == row.english) {
                sharedFound.insert(key);
            }
        }
        EXPECT_EQ(rows['W'], XP_WORD_ROWS);
        EXPECT_EQ(rows['A'], 259);
        // The two strings without a source row are the empty text that the indices share and the
        // empty one that closes the table.
        EXPECT_EQ(rows['S'], xp_EnglishSystemTextResourcesTable.count - 2);
        for (const std::string& key : sharedFound) {
            EXPECT_TRUE(shared.count(key)) << key << " is spelt as its English";
        }
        // The reverse check keeps kSharedWords exact: once a translation moves away from the
        // English spelling, its key has to leave the list.
        for (const std::string& key : shared) {
            EXPECT_TRUE(sharedFound.count(key)) << key << " is no longer spelt as its English";
        }
    }
}

// The details box lower-cases the first letter of a value after its
// attribute name: no translated value text starts with an acronym or a
// second capital ("iALA"), and class names, which open the lines, start
// with a capital.
TEST(XpTables, ValueTextsReadRightLowerCased)
{
    for (int l = 0; l < 4; ++l) {
        SCOPED_TRACE(kTranslations[l]);
        for (const SourceRow& row : readSource(kTranslations[l])) {
            // Value texts begin at index 3, where those of BCNSHP start. Rows kept in English are
            // skipped because names such as "WGS 84" open with two capitals.
            if (row.table != 'S' || row.untranslated || row.key < 3) {
                continue;
            }
            const auto first = static_cast<unsigned char>(row.text[0]);
            // Class names begin at index 2419. They are checked for a capital, accented ones
            // included, and skip the test on the second letter.
            if (row.key >= 2419) {
                EXPECT_TRUE(isUpper(first)) << "S " << row.key << " " << row.text;
                continue;
            }
            const auto second = static_cast<unsigned char>(row.text.size() > 1 ? row.text[1] : ' ');
            // Fails for a text like "IALA", which would turn into "iALA". A text of one letter
            // gets a space as its second character and passes.
            EXPECT_FALSE(first >= 'A' && first <= 'Z' && isUpper(second)) << "S " << row.key << " " << row.text;
        }
    }
}

// The value texts and class names use the terms of the word rows that
// describe the same things in the phrase constructors: light characters,
// fog signals, buoy and beacon shapes, mooring facilities and the buoy,
// beacon, topmark, daymark and fog-signal classes.
TEST(XpTables, ValueTextsAgreeWithTheWordRows)
{
    std::vector<std::pair<int, int>> pairs;  // word row, system-text index
    // Light-character texts start at index 988 with value 1, and its word, "fixed light", stands
    // apart from the others in row 8.
    pairs.push_back({8, 988});
    // Values 2 to 20 are word rows 94 to 112, so "flashing" in row 94 meets index 989.
    for (int v = 2; v <= 20; ++v) {
        pairs.push_back({94 + v - 2, 988 + v - 1});
    }
    // Values 21 to 24 have no word row: the rows go on without a gap from 112 to 113, while the
    // indices jump from 1007 to 1012.
    for (int v = 25; v <= 29; ++v) {
        pairs.push_back({113 + v - 25, 988 + v - 1});
    }
    // Rows 118 to 127 against indices 125 to 134. The three loops that follow pair value v in the
    // same way, with the first row and first index both standing for value 1.
    for (int v = 1; v <= 10; ++v) {
        pairs.push_back({118 + v - 1, 125 + v - 1});
    }
    for (int v = 1; v <= 8; ++v) {
        pairs.push_back({150 + v - 1, 10 + v - 1});
    }
    for (int v = 1; v <= 7; ++v) {
        pairs.push_back({158 + v - 1, 3 + v - 1});
    }
    for (int v = 1; v <= 7; ++v) {
        pairs.push_back({143 + v - 1, 241 + v - 1});
    }
    // Row 143 is checked twice, against the first mooring value text at 241 and here against a
    // class name, at 2419 + 188 = 2607.
    pairs.push_back({143, 2419 + 2 * 94});  // mooring/warping facility
    // Word rows 128 to 133 follow the order of class codes 11 to 16, and rows 134 to 138 below
    // that of codes 5 to 9. Names take every second index, hence the factor 2.
    for (int c = 0; c < 6; ++c) {
        pairs.push_back({128 + c, 2419 + 2 * (11 + c)});
    }
    for (int c = 0; c < 5; ++c) {
        pairs.push_back({134 + c, 2419 + 2 * (5 + c)});
    }
    pairs.push_back({9, 2419 + 2 * FOGSIG});
    pairs.push_back({10, 2419 + 2 * DAYMAR});
    pairs.push_back({11, 2419 + 2 * TOPMAR});
    // English is included, as its word rows and system texts are worded separately too.
    for (int l = 0; l < 5; ++l) {
        SCOPED_TRACE(kLanguageNames[l]);
        for (const auto& [word, index] : pairs) {
            const std::string w = text(kLanguageSets[l].words, word);
            const std::string s = tableText(l, 'S', index);
            EXPECT_TRUE(shareATerm(w, s)) << "word row " << word << " \"" << w << "\", system text " << index
                                          << " \"" << s << "\"";
        }
    }
}
