// The prompt parts' texts: every text id that the turn instructions, the
// phrase templates of the sandbox's instruction settings and the guidance
// view place, in the ten languages of the setup (Latin-1).
#include "tools/voiceprompts/voiceprompts.h"

#include <cstdio>

namespace {

// The number of columns in each table. A column has no label of its own: its position has to agree
// with the order of voiceprompts_Languages(), because callers use the index found there to pick
// the text.
constexpr size_t kLanguages = 10;

// One row of the table: an id and its wording per language. A row needs all ten texts. With fewer,
// the language would leave the rest as null pointers, from which voiceprompts_Parts() would then
// build strings; an eleventh does not compile.
struct Text {
    const char* id;
    const char* texts[kLanguages];
};

// En, It, Fr, De, Es, Dk, Nl, Su, Sv, No.
const Text kTexts[] = {
    {"1000", {"Welcome. Please drive carefully.", "Benvenuti. Guidate con prudenza.", "Bienvenue. Conduisez prudemment.",
              "Willkommen. Bitte fahren Sie vorsichtig.", "Bienvenido. Conduzca con precauci\363n.",
              "Velkommen. K\370r forsigtigt.", "Welkom. Rijd voorzichtig.", "Tervetuloa. Aja varovasti.",
              "V\344lkommen. K\366r f\366rsiktigt.", "Velkommen. Kj\370r forsiktig."}},
    {"1001", {"in", "tra", "dans", "in", "en", "om", "over", "p\344\344st\344", "om", "om"}},
    {"1008", {"onto", "su", "sur", "auf", "por", "ad", "naar", "tielle", "in p\345", "inn p\345"}},
    {"1009", {"immediately", "subito", "imm\351diatement", "sofort", "inmediatamente", "straks", "direct", "heti",
              "genast", "straks"}},
    {"1010", {"and then", "e poi", "puis", "und dann", "y luego", "og derefter", "en dan", "ja sitten", "och sedan",
              "og deretter"}},
    {"1024", {"towards", "verso", "vers", "Richtung", "hacia", "mod", "richting", "suuntaan", "mot", "mot"}},
    {"1046", {"You have arrived at your destination.", "Siete arrivati a destinazione.",
              "Vous \352tes arriv\351 \340 destination.", "Sie haben Ihr Ziel erreicht.", "Ha llegado a su destino.",
              "Du er ankommet til dit bestemmelsessted.", "U hebt uw bestemming bereikt.",
              "Olet saapunut m\344\344r\344np\344\344h\344n.", "Du har kommit fram till din destination.",
              "Du har kommet frem til m\345let."}},
    {"1047", {"Drive along", "Percorrete", "Suivez", "Folgen Sie", "Siga por", "K\370r ad", "Volg", "Aja tiet\344",
              "K\366r l\344ngs", "Kj\370r langs"}},
    {"1048", {"Continue straight on", "Proseguite dritto", "Continuez tout droit", "Fahren Sie geradeaus weiter",
              "Contin\372e recto", "Forts\346t ligeud", "Rij rechtdoor", "Jatka suoraan", "Forts\344tt rakt fram",
              "Fortsett rett frem"}},
    {"1049", {"turn right", "girate a destra", "tournez \340 droite", "rechts abbiegen", "gire a la derecha",
              "drej til h\370jre", "sla rechtsaf", "k\344\344nny oikealle", "sv\344ng h\366ger", "ta til h\370yre"}},
    {"1050", {"bear right", "svoltate leggermente a destra", "tournez l\351g\350rement \340 droite", "halbrechts abbiegen",
              "gire ligeramente a la derecha", "drej svagt til h\370jre", "sla flauw rechtsaf",
              "k\344\344nny loivasti oikealle", "sv\344ng svagt h\366ger", "ta svakt til h\370yre"}},
    {"1051", {"bear left", "svoltate leggermente a sinistra", "tournez l\351g\350rement \340 gauche", "halblinks abbiegen",
              "gire ligeramente a la izquierda", "drej svagt til venstre", "sla flauw linksaf",
              "k\344\344nny loivasti vasemmalle", "sv\344ng svagt v\344nster", "ta svakt til venstre"}},
    {"1052", {"turn left", "girate a sinistra", "tournez \340 gauche", "links abbiegen", "gire a la izquierda",
              "drej til venstre", "sla linksaf", "k\344\344nny vasemmalle", "sv\344ng v\344nster", "ta til venstre"}},
    {"1053", {"turn sharp left", "svoltate bruscamente a sinistra", "tournez fortement \340 gauche",
              "scharf links abbiegen", "gire cerrado a la izquierda", "drej skarpt til venstre", "sla scherp linksaf",
              "k\344\344nny jyrk\344sti vasemmalle", "sv\344ng skarpt v\344nster", "ta skarpt til venstre"}},
    {"1055", {"turn sharp right", "svoltate bruscamente a destra", "tournez fortement \340 droite",
              "scharf rechts abbiegen", "gire cerrado a la derecha", "drej skarpt til h\370jre", "sla scherp rechtsaf",
              "k\344\344nny jyrk\344sti oikealle", "sv\344ng skarpt h\366ger", "ta skarpt til h\370yre"}},
    {"1056", {"at the junction", "all'incrocio", "au carrefour", "an der Kreuzung", "en el cruce", "ved krydset",
              "bij de kruising", "risteyksess\344", "i korsningen", "i krysset"}},
    {"1057", {"now", "ora", "maintenant", "jetzt", "ahora", "nu", "nu", "nyt", "nu", "n\345"}},
    {"1058", {"at the traffic lights", "al semaforo", "au feu", "an der Ampel", "en el sem\341foro", "ved lyskrydset",
              "bij de verkeerslichten", "liikennevaloissa", "vid trafikljusen", "ved lyskrysset"}},
    {"1059", {"then", "poi", "ensuite", "danach", "despu\351s", "derefter", "daarna", "sitten", "d\344refter", "deretter"}},
    {"1060", {"continue onto", "proseguite su", "continuez sur", "weiter auf", "contin\372e por", "forts\346t ad",
              "ga verder op", "jatka tielle", "forts\344tt p\345", "fortsett p\345"}},
    {"1061", {"stay on", "restate su", "restez sur", "bleiben Sie auf", "siga en", "bliv p\345", "blijf op",
              "pysy tiell\344", "stanna p\345", "bli p\345"}},
    {"1062", {"at the roundabout", "alla rotonda", "au rond-point", "im Kreisverkehr", "en la rotonda",
              "i rundk\370rslen", "op de rotonde", "liikenneympyr\344ss\344", "i rondellen", "i rundkj\370ringen"}},
    {"1063", {"take exit", "prendete l'uscita", "prenez la sortie", "nehmen Sie die Ausfahrt", "tome la salida",
              "tag frak\370rsel", "neem afslag", "ota liittym\344", "ta avfart", "ta avkj\370rsel"}},
    {"1064", {"of the roundabout", "della rotonda", "du rond-point", "des Kreisverkehrs", "de la rotonda",
              "i rundk\370rslen", "van de rotonde", "liikenneympyr\344st\344", "i rondellen", "i rundkj\370ringen"}},
    {"1065", {"via point", "punto intermedio", "point d'\351tape", "Zwischenziel", "punto intermedio", "viapunkt",
              "tussenpunt", "v\344lipiste", "delm\345l", "viapunkt"}},
    {"1066", {"make a U-turn", "fate inversione a U", "faites demi-tour", "bitte wenden", "d\351 la vuelta",
              "foretag en U-vending", "keer om", "tee U-k\344\344nn\366s", "g\366r en U-sv\344ng", "ta en U-sving"}},
    {"1067", {"use the left lanes", "usate le corsie di sinistra", "prenez les voies de gauche",
              "benutzen Sie die linken Fahrspuren", "use los carriles de la izquierda", "brug de venstre vognbaner",
              "gebruik de linker rijstroken", "k\344yt\344 vasemmanpuoleisia kaistoja", "anv\344nd de v\344nstra k\366rf\344lten",
              "bruk de venstre feltene"}},
    {"1068", {"use the right lanes", "usate le corsie di destra", "prenez les voies de droite",
              "benutzen Sie die rechten Fahrspuren", "use los carriles de la derecha", "brug de h\370jre vognbaner",
              "gebruik de rechter rijstroken", "k\344yt\344 oikeanpuoleisia kaistoja", "anv\344nd de h\366gra k\366rf\344lten",
              "bruk de h\370yre feltene"}},
    {"1087", {"use the middle lane", "usate la corsia centrale", "prenez la voie du milieu",
              "benutzen Sie die mittlere Fahrspur", "use el carril central", "brug den midterste vognbane",
              "gebruik de middelste rijstrook", "k\344yt\344 keskikaistaa", "anv\344nd mittenf\344ltet", "bruk midtfeltet"}},
    {"1088", {"into", "in", "dans", "in", "hacia", "ind p\345", "in", "tielle", "in p\345", "inn p\345"}},
    {"1089", {"metres", "metri", "m\350tres", "Metern", "metros", "meter", "meter", "metrin", "meter", "meter"}},
    {"1090", {"kilometres", "chilometri", "kilom\350tres", "Kilometern", "kil\363metros", "kilometer", "kilometer",
              "kilometrin", "kilometer", "kilometer"}},
    {"1091", {"enter the motorway", "entrate in autostrada", "prenez l'autoroute", "fahren Sie auf die Autobahn",
              "entre en la autopista", "k\370r ind p\345 motorvejen", "neem de snelweg", "aja moottoritielle",
              "k\366r in p\345 motorv\344gen", "kj\370r inn p\345 motorveien"}},
    {"1092", {"You have left the route. Calculating a new route.",
              "Avete lasciato il percorso. Calcolo di un nuovo percorso.",
              "Vous avez quitt\351 l'itin\351raire. Calcul d'un nouvel itin\351raire.",
              "Sie haben die Route verlassen. Die Route wird neu berechnet.",
              "Ha abandonado la ruta. Calculando una nueva ruta.", "Du har forladt ruten. En ny rute beregnes.",
              "U hebt de route verlaten. Er wordt een nieuwe route berekend.",
              "Poistuit reitilt\344. Uutta reitti\344 lasketaan.", "Du har l\344mnat rutten. En ny rutt ber\344knas.",
              "Du har forlatt ruten. En ny rute beregnes."}},
    {"1093", {"leave the motorway", "uscite dall'autostrada", "quittez l'autoroute", "verlassen Sie die Autobahn",
              "salga de la autopista", "forlad motorvejen", "verlaat de snelweg", "poistu moottoritielt\344",
              "l\344mna motorv\344gen", "forlat motorveien"}},
    {"1095", {"Please turn around when possible.", "Invertite la marcia appena possibile.",
              "Faites demi-tour d\350s que possible.", "Bitte wenden Sie, sobald es m\366glich ist.",
              "D\351 la vuelta en cuanto sea posible.", "Vend om, s\345 snart det er muligt.", "Keer om zodra het kan.",
              "K\344\344nny takaisin heti kun mahdollista.", "V\344nd s\345 snart som m\366jligt.", "Snu s\345 snart det er mulig."}},
    {"1097", {"miles", "miglia", "miles", "Meilen", "millas", "miles", "mijl", "mailin", "engelska mil",
              "engelske mil"}},
    {"1098", {"yards", "iarde", "yards", "Yards", "yardas", "yards", "yard", "jaardin", "yards", "yards"}},
    {"1099", {"at the T-junction", "all'incrocio a T", "au carrefour en T", "an der Einm\374ndung", "en el cruce en T",
              "ved T-krydset", "bij de T-splitsing", "T-risteyksess\344", "i T-korsningen", "i T-krysset"}},
    {"1100", {"at the fork", "al bivio", "\340 l'embranchement", "an der Gabelung", "en la bifurcaci\363n",
              "ved forgreningen", "bij de splitsing", "haarautumassa", "vid v\344gsk\344let", "ved veiskillet"}},
    {"1101", {"your destination", "la vostra destinazione", "votre destination", "Ihr Ziel", "su destino",
              "dit bestemmelsessted", "uw bestemming", "m\344\344r\344np\344\344", "din destination", "m\345let ditt"}},
    {"1103", {"keep right", "tenete la destra", "serrez \340 droite", "rechts halten", "mant\351ngase a la derecha",
              "hold til h\370jre", "houd rechts aan", "pysy oikealla", "h\345ll till h\366ger", "hold til h\370yre"}},
    {"1104", {"keep left", "tenete la sinistra", "serrez \340 gauche", "links halten", "mant\351ngase a la izquierda",
              "hold til venstre", "houd links aan", "pysy vasemmalla", "h\345ll till v\344nster", "hold til venstre"}},
    {"1105", {"one kilometre", "un chilometro", "un kilom\350tre", "einem Kilometer", "un kil\363metro", "en kilometer",
              "een kilometer", "kilometrin", "en kilometer", "en kilometer"}},
    {"1107", {"one mile", "un miglio", "un mile", "einer Meile", "una milla", "en mile", "een mijl", "mailin",
              "en engelsk mil", "en engelsk mil"}},
};

// The lanes counted from the left (ids 1069 to 1077) and from the right
// (1078 to 1086), numbered 1 to 9.
const char* const kLeftLane[kLanguages] = {"left lane %d", "corsia %d da sinistra", "voie %d \340 gauche",
                                           "Fahrspur %d von links", "carril %d por la izquierda",
                                           "vognbane %d fra venstre", "rijstrook %d van links",
                                           "kaista %d vasemmalta", "k\366rf\344lt %d fr\345n v\344nster", "felt %d fra venstre"};
// Each pattern holds exactly one %d, because lanes() hands snprintf a single int. The columns
// follow the same language order as kTexts.
const char* const kRightLane[kLanguages] = {"right lane %d", "corsia %d da destra", "voie %d \340 droite",
                                            "Fahrspur %d von rechts", "carril %d por la derecha",
                                            "vognbane %d fra h\370jre", "rijstrook %d van rechts",
                                            "kaista %d oikealta", "k\366rf\344lt %d fr\345n h\366ger", "felt %d fra h\370yre"};
// Lane n from the left has the id 1069 + n - 1, so lane 9 gets 1077, the last id before the right
// lanes begin.
constexpr int kFirstLeftLane = 1069;
// Lane 9 from the right gets 1078 + 8 = 1086. The next id, 1087, is already a row of kTexts, so
// this range has no room to grow.
constexpr int kFirstRightLane = 1078;
// Shared by both lane ranges. A value of 10 would give the tenth left lane the id 1078, which is
// the first right lane, and the tenth right lane 1087, so ids would occur twice.
constexpr int kLanes = 9;

// The number words: 0 to 20 (ids 1999 to 2019), 25 to 95 in steps of 5
// (2020 to 2034), 100 to 900 in steps of 100 (2035 to 2043), written in
// digits, which each voice speaks in its language.
constexpr int kFirstNumberWord = 1999;

// Collects the numbers first and numbers them afterwards, so an id depends only on the position in
// the list. Inserting or removing a value shifts the ids of all later ones; the three loops must
// keep their order and their bounds.
std::vector<VoicePart> numberWords()
{
    std::vector<int> numbers;
    // Both ends count: 21 values, which take the ids 1999 to 2019.
    for (int n = 0; n <= 20; ++n) {
        numbers.push_back(n);
    }
    // Starts at 25 because 20 is already in the first loop. That makes (95 - 25) / 5 + 1 = 15
    // values, with the ids 2020 to 2034.
    for (int n = 25; n <= 95; n += 5) {
        numbers.push_back(n);
    }
    // Nine values with the ids 2035 to 2043. For example, 300 is the third of them and gets 2037.
    for (int n = 100; n <= 900; n += 100) {
        numbers.push_back(n);
    }
    std::vector<VoicePart> parts;
    // Runs along with the list: 25 stands at index 21, so its id is 1999 + 21 = 2020.
    int id = kFirstNumberWord;
    for (int n : numbers) {
        // The same digits are repeated for each language, so that a number word has as many texts
        // as any other part and can be indexed by language without a special case.
        parts.push_back({std::to_string(id++), std::vector<std::string>(kLanguages, std::to_string(n))});
    }
    return parts;
}

// Makes one part per lane, with the lane's number put into each language's pattern. Taking the
// patterns as a reference to an array of kLanguages entries lets the compiler refuse a table of
// another size, and keeps the size known for the loop over them.
std::vector<VoicePart> lanes(int firstId, const char* const (&patterns)[kLanguages])
{
    std::vector<VoicePart> parts;
    for (int lane = 1; lane <= kLanes; ++lane) {
        // Lanes count from 1, hence the - 1: lane 3 from the left is 1069 + 3 - 1 = 1071.
        VoicePart part{std::to_string(firstId + lane - 1), {}};
        for (const char* pattern : patterns) {
            char text[64];
            // A lane is a single digit in place of the two characters of %d, so each text is one
            // byte shorter than its pattern and fits the buffer. A longer pattern would be cut off
            // at 63 bytes without a message.
            std::snprintf(text, sizeof text, pattern, lane);
            part.texts.emplace_back(text);
        }
        parts.push_back(part);
    }
    return parts;
}

} // namespace

// The order of this list is the column order of all the text tables; reordering it alone would
// pair languages with foreign texts. The first value names the wave folder and the ini section,
// the second is the voice handed to the speaker. They often differ, as in "Su" with "fi" or "Dk"
// with "da", so neither can stand in for the other.
const std::vector<VoiceLanguage>& voiceprompts_Languages()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<VoiceLanguage> languages = {
        {"En", "en-gb"}, {"It", "it"}, {"Fr", "fr"}, {"De", "de"}, {"Es", "es"},
        {"Dk", "da"},    {"Nl", "nl"}, {"Su", "fi"}, {"Sv", "sv"}, {"No", "nb"},
    };
    return languages;
}

// The one list from which both the instruction texts and the wave files are made, so the two cover
// the same ids. Its order is the rows of kTexts, then the left lanes, the right lanes and the
// number words; it is not sorted by id, as 1087 comes before 1069.
const std::vector<VoicePart>& voiceprompts_Parts()
{
    // The lambda runs once, on the first call. Later calls return the same vector, so iterators
    // taken from separate calls belong together and can be compared.
    static const std::vector<VoicePart> parts = [] {
        std::vector<VoicePart> all;
        for (const Text& text : kTexts) {
            // Copies the row's ten pointers into strings, in column order. The bytes stay Latin-1.
            all.push_back({text.id, std::vector<std::string>(std::begin(text.texts), std::end(text.texts))});
        }
        // The temporary vectors in the braces live until the loop ends, so the reference to them
        // stays valid. They add 9 + 9 + 45 = 63 parts to those of kTexts.
        for (const std::vector<VoicePart>& more :
             {lanes(kFirstLeftLane, kLeftLane), lanes(kFirstRightLane, kRightLane), numberWords()}) {
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }();
    return parts;
}

// Turns the list around: the parts hold all languages per id, while the result holds all ids per
// language. Each section therefore has the same keys in the same order and differs from the others
// only in the values.
std::vector<IniSection> voiceprompts_InstructionTexts()
{
    std::vector<IniSection> sections;
    const std::vector<VoiceLanguage>& languages = voiceprompts_Languages();
    // The index serves two lists at once, the language's code and the column in each part's texts.
    // It stays in range because every part is built with kLanguages texts and the language list
    // has ten entries.
    for (size_t language = 0; language < languages.size(); ++language) {
        IniSection section{languages[language].code, {}};
        for (const VoicePart& part : voiceprompts_Parts()) {
            // The value is passed on in Latin-1; only the text for the speaker is converted to
            // UTF-8.
            section.keys.push_back({part.id, part.texts[language]});
        }
        sections.push_back(section);
    }
    return sections;
}

// Only the frequency depends on the argument. It has to be the rate that
// voiceprompts_WriteLanguage is given, or the settings would announce another rate than the waves
// have.
std::vector<IniSection> voiceprompts_SpeechSettings(int32_t rate)
{
    // The order of sections and keys is fixed here, and the audio folder's test compares the
    // settings file byte for byte with the text made from them.
    return {
        {"VOICE", {{"WaveEnable", "1"}, {"PCMEnable", "0"}}},
        {"SETTINGS",
         {{"FileFormat", "2"},
          {"SoundFormat", "16"},
          {"Bitrate", "16"},
          {"Frequency", std::to_string(rate)},
          {"Pack", "1"},
          {"Channels", "1"}}},
    };
}
