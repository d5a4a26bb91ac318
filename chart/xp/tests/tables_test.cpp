// The description tables of the five languages: their counts, order,
// lengths and glyphs, the rows the popups and constructors rely on, and the
// rows still untranslated.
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

std::string text(const XpStringTable* table, int n) { return Counted(xp_TableString(table, n)); }

bool drawable(unsigned char c)
{
    return c == 32 || (c >= 33 && c <= 127) || (c >= 161 && c <= 165) || c == 167 || c == 169 || c == 176 ||
           c == 177 || c == 181 || c == 182 || c >= 191;
}

// Every string of a table: lengths, glyphs, and a walk that ends at the
// table's last byte.
void checkTable(const XpStringTable* table, int count, size_t longest, const std::string& name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(table->count, count + 1);
    uint32_t bytes = 0;
    for (int n = 1; n <= table->count; ++n) {
        const uint8_t* s = xp_TableString(table, n);
        ASSERT_NE(s, nullptr) << n;
        bytes += s[0] + 1u;
        EXPECT_LE(s[0], longest) << n << " " << Counted(s);
        for (int i = 1; i <= s[0]; ++i) {
            EXPECT_TRUE(drawable(s[i])) << n << " " << Counted(s) << " code " << int{s[i]};
        }
    }
    EXPECT_EQ(bytes, table->size);
    EXPECT_EQ(text(table, table->count), "");
    EXPECT_EQ(xp_TableString(table, table->count + 1), nullptr);
    EXPECT_EQ(xp_TableString(table, 0), nullptr);
}

} // namespace

TEST(XpTables, CountsLengthsAndGlyphs)
{
    const int systemStrings = xp_EnglishSystemTextResourcesTable.count - 1;
    EXPECT_GT(systemStrings, 1000);
    EXPECT_LT(systemStrings, 1200);
    for (int l = 0; l < 5; ++l) {
        checkTable(kLanguageSets[l].words, XP_WORD_ROWS, 49, std::string(kLanguageNames[l]) + " words");
        checkTable(kLanguageSets[l].attributes, XP_ATTRIBUTE_STRINGS, 50, std::string(kLanguageNames[l]) + " names");
        checkTable(kLanguageSets[l].system, systemStrings, 50, std::string(kLanguageNames[l]) + " system texts");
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
    uint32_t last = 0;
    std::set<uint32_t> empties;
    for (int i = 0; i < XP_SYSTEM_TEXT_INDICES; ++i) {
        const uint32_t n = xp_SystemTextResourcesLL[i];
        ASSERT_GE(n, 1u);
        ASSERT_LT(n, static_cast<uint32_t>(xp_EnglishSystemTextResourcesTable.count)) << i;
        if (text(&xp_EnglishSystemTextResourcesTable, static_cast<int>(n)).empty()) {
            empties.insert(n);
        } else {
            EXPECT_GT(n, last) << "index " << i;
            last = n;
        }
    }
    EXPECT_EQ(empties.size(), 1u);
    for (int c : {0, 14, 159, 200, 218}) {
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
        differing += xp != reader && !xp.empty();
    }
    EXPECT_EQ(differing, 32) << "the edits of english.txt";
    const auto at = [](int index) {
        return text(&xp_EnglishSystemTextResourcesTable, static_cast<int>(xp_SystemTextResourcesLL[index]));
    };
    EXPECT_EQ(at(2419 + 2 * BOYLAT), "Lateral buoy");
    EXPECT_EQ(at(2419 + 2 * TOPMAR), "Topmark");
    EXPECT_EQ(at(2419), "Invalid feature");
    EXPECT_EQ(at(2339 + 2 * 200), "Addresses");
    EXPECT_EQ(at(2339 + 2 * 212), "Suitable Navigational Purpose (Quillarex specific)");
    EXPECT_EQ(at(3), "Stake, pole, perch, post");
    EXPECT_EQ(at(801), "White");
    EXPECT_EQ(at(813), "Pink");
}

// Rows quoted for all five languages, as quoted.
TEST(XpTables, QuotedRows)
{
    struct Case {
        char table;
        int n;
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
            EXPECT_EQ(text(table, c.n), L1(c.texts[l])) << c.table << c.n << " " << kLanguageNames[l];
        }
    }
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
            EXPECT_TRUE(shape.rfind(";", 0) == 0 || shape.rfind(", ", 0) == 0) << n << " " << shape;
        }
        for (int n = 150; n <= 164; ++n) {
            const std::string shape = text(kLanguageSets[l].words, n);
            EXPECT_TRUE(shape.front() == '(' && shape.back() == ')') << n << " " << shape;
        }
    }
    for (int n = 94; n <= 117; ++n) {
        std::string character = text(&xp_GermanTable, n);
        for (char& c : character) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_NE(character.find("feuer"), std::string::npos) << n << " " << character;
    }
    for (int n = 118; n <= 127; ++n) {
        const std::string fog = text(&xp_GermanTable, n);
        EXPECT_EQ(fog.substr(fog.size() - 4), " als") << n;
    }
}

// Rows still in English are marked untranslated in the keyed sources; the
// tables hold their English text. Their count is given in the README.
TEST(XpTables, UntranslatedRowsAreCountedAndHoldTheirEnglish)
{
    const char* files[] = {"french", "spanish", "german", "italian"};
    const LanguageSet* tables[] = {&kLanguageSets[1], &kLanguageSets[2], &kLanguageSets[3], &kLanguageSets[4]};
    for (int l = 0; l < 4; ++l) {
        SCOPED_TRACE(files[l]);
        std::ifstream in(std::string(K5_TEST_SOURCE_DIR) + "/../xp/data/" + files[l] + ".txt");
        ASSERT_TRUE(in);
        std::map<char, int> untranslated;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#' || line.size() < 13 ||
                line.compare(line.size() - 12, 12, "untranslated") != 0) {
                continue;
            }
            const char table = line[0];
            const int key = std::stoi(line.substr(2));
            ++untranslated[table];
            if (table == 'W') {
                EXPECT_EQ(text(tables[l]->words, key), text(&xp_EnglishTable, key)) << line;
            } else if (table == 'A') {
                EXPECT_EQ(text(tables[l]->attributes, key), text(&xp_EnglishAttributeTable, key)) << line;
            } else {
                const int n = static_cast<int>(xp_SystemTextResourcesLL[key]);
                EXPECT_EQ(text(tables[l]->system, n), text(&xp_EnglishSystemTextResourcesTable, n)) << line;
            }
        }
        EXPECT_EQ(untranslated['W'], 0);
        EXPECT_EQ(untranslated['A'], 257);
        EXPECT_EQ(untranslated['S'], 1081);
    }
}
