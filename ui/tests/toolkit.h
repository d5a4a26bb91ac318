// Fixtures of the window-toolkit tests: a sandboxed frame buffer behind the
// video surface, and windows built from descriptors made at run time.
#pragma once

#include "cmake/k5_test_output_dir.h"
#include "ui/cl_lang.h"
#include "ui/fonts.h"
#include "ui/screenshot.h"
#include "ui/wfr_init.h"
#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_choicelist.h"
#include "ui/win_control.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_menulist.h"
#include "ui/win_progbar.h"
#include "ui/win_simple.h"
#include "ui/win_system.h"
#include "ui/win_textarea.h"
#include "ui/win_textfield.h"
#include "ui/win_textlist.h"
#include "ui/win_updfield.h"
#include "ui/win_window.h"

#include "platform/sys_display.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Gives toolkit tests a running toolkit and windows whose pixels they can inspect.
// ToolkitTest::SetUp starts the toolkit in a sandbox, puts fonts and icons into its tables and
// sets the video mode; TearDown takes fonts and icons out again. A test fills the init vectors of
// a TestWindow with the record helpers, calls Create, or Build and then its own events, and reads
// pixels through At, or through Fb for the frame buffer. Both take public coordinates and flip y
// against storage. The screenshot helpers compare a whole frame buffer with a reference PNG.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

// Colours are RGB565: five bits of red, six of green, five of blue. kDarkGrey 0x8410 splits into
// 16, 32 and 16, about half of each channel's range.
constexpr uint16_t kGrey = 0xBDF7;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kDarkGrey = 0x8410;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;

// Head of a control init record.
inline ControlInitHead Head(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t attributes, uint16_t color1 = 0,
                            uint16_t color2 = 0xFFFF)
{
    return {x, y, w, h, attributes, color1, color2};
}

// A window init record with the screens' usual colours.
inline WnInit Window(int32_t x, int32_t y, int32_t w, int32_t h, int32_t border = 0, uint16_t background = kGrey)
{
    WnInit wn{};
    wn.x = x;
    wn.y = y;
    wn.width = w;
    wn.height = h;
    wn.borderType = border;
    wn.plain[0] = 257;
    wn.usePattern = 1;
    wn.background = background;
    wn.second = kWhite;
    wn.titleColor1 = kGrey;
    wn.titleColor2 = kBlack;
    wn.border4 = kBlack;
    wn.border3 = kDarkGrey;
    wn.border2 = kGrey;
    wn.border1 = kWhite;
    return wn;
}

// One kind's init records, widgets and controls.
template <typename Init, typename Control>
struct KindStore {
    // A test fills only this vector; place() sizes the other two to match, so entry i of all three
    // belongs to the same widget.
    std::vector<Init> inits;
    std::vector<Widget> widgets;
    std::vector<Control> controls;
};

// A window descriptor with its storage, built into a frame by Build().
struct TestWindow {
    // A pixel takes 16 bits, so one 32-bit word holds two, and an odd width is rounded up to a
    // whole word per row: 120 x 40 needs 60 * 40 = 2400 words, and a width of 5 needs 3 words per
    // row.
    explicit TestWindow(const WnInit& init)
        : wn(init), pixels(static_cast<size_t>(init.height) * static_cast<size_t>((init.width + 1) / 2))
    {
    }
    // After Build, info points at members of this very object, so a copy would still refer to the
    // original's memory.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // Describes the window from the current vectors and sends WEV_Init. info keeps raw pointers
    // into those vectors, so the init records must be complete before the call; a later push_back
    // may move them and needs another Build. Each Build starts with fresh widgets and controls,
    // and the state of the old ones is lost.
    KtxStatus Build()
    {
        info = WinInitInfo{};
        // A non-null shared area replaces the window's own pixels, so that two windows can draw
        // into the same memory. This object does not own it; the other window must outlive the
        // use.
        info.pixelArea = shared ? shared : pixels.data();
        info.windowInit = &wn;
        place(WK_RECTANGLE, rectangles);
        place(WK_DRAW_AREA, drawAreas);
        place(WK_CHART_AREA, chartAreas);
        place(WK_GBITMAP, bitmaps);
        place(WK_LINE, lines);
        place(WK_TEXT_LABEL, textLabels);
        place(WK_LANG_LABEL, langLabels);
        place(WK_TEXT_AREA, textAreas);
        place(WK_UPD_FIELD, updFields);
        place(WK_PROG_BAR, progBars);
        place(WK_TEXT_LIST, textLists);
        place(WK_TEXT_FIELD, textFields);
        place(WK_MENU_LIST, menuLists);
        place(WK_CHOICE_LIST, choiceLists);
        return wfr_ProcessEvent(&frame, WEV_Init, &info, nullptr, nullptr);
    }

    // Focuses a widget and sends it an event.
    KtxStatus Send(int32_t kind, int32_t index, int32_t code, void* input = nullptr, void* output = nullptr,
                   Screen* screen = nullptr)
    {
        const KtxStatus focused = kind == WK_WINDOW ? WN_SetFocus(&frame, WFR_FOCUS_WINDOW, WK_WINDOW, 0)
                                                    : WN_SetFocus(&frame, WFR_FOCUS_WIDGET, kind, index);
        // Without the focus the event could reach another widget, so a fatal status ends the call
        // before the event is sent. A non-fatal one is dropped, and the caller sees only the
        // status of the event.
        if (ktx_IsFatal(focused)) {
            return focused;
        }
        return wfr_ProcessEvent(&frame, code, input, output, screen);
    }
    KtxStatus SendWindow(int32_t code, void* input = nullptr, void* output = nullptr, Screen* screen = nullptr)
    {
        return Send(WK_WINDOW, 0, code, input, output, screen);
    }

    // Draws the window into its pixel area (as the window API's create does).
    KtxStatus Create()
    {
        const KtxStatus built = Build();
        if (ktx_IsFatal(built)) {
            return built;
        }
        return SendWindow(WEV_GetGCControl);
    }

    Widget* window() { return &frame.window; }
    WindowControl& control() { return frame.windowControl; }
    // Finds the kind's slot with win_PositionOf, the same mapping place() uses to fill info. Call
    // it only after Build, with index below the number of init records of that kind.
    Widget* widget(int32_t kind, int index) { return &frame.widgetArrays[win_PositionOf(kind)][index]; }
    ControlCore* core(int32_t kind, int index) { return win_WidgetGetCtrlCore(widget(kind, index)); }
    // Pixel at public (x, y) of the window's pixel area.
    uint16_t At(int x, int y) const { return gf_GetPixel(&frame.context, x, frame.context.height - 1 - y); }

    WnInit wn;
    std::vector<uint32_t> pixels;
    uint32_t* shared = nullptr;     // another window's pixel area
    KindStore<RectangleInit, RectangleControl> rectangles;
    KindStore<DrawAreaInit, DrawAreaControl> drawAreas;
    KindStore<DrawAreaInit, ChartAreaControl> chartAreas;
    KindStore<BitmapInit, BitmapControl> bitmaps;
    KindStore<LineInit, LineControl> lines;
    KindStore<LabelInit, LabelControl> textLabels;
    KindStore<LabelInit, LabelControl> langLabels;
    KindStore<TextAreaInit, TextAreaControl> textAreas;
    KindStore<UpdFieldInit, UpdFieldControl> updFields;
    KindStore<ProgBarInit, ProgBarControl> progBars;
    KindStore<TextListInit, TextListControl> textLists;
    KindStore<TextFieldInit, TextFieldControl> textFields;
    KindStore<MenuListInit, MenuListControl> menuLists;
    KindStore<ChoiceListInit, ChoiceListControl> choiceLists;
    WinInitInfo info{};
    WD frame{};

private:
    template <typename Init, typename Control>
    void place(int32_t kind, KindStore<Init, Control>& store)
    {
        const int p = win_PositionOf(kind);
        const size_t n = store.inits.size();
        store.widgets.assign(n, Widget{});
        store.controls.assign(n, Control{});
        info.counts[p] = static_cast<int32_t>(n);
        // An empty kind gets null pointers beside its count of 0, because data() of an empty
        // vector may or may not be null.
        info.initArrays[p] = n ? store.inits.data() : nullptr;
        info.widgetArrays[p] = n ? store.widgets.data() : nullptr;
        info.controlArrays[p] = n ? store.controls.data() : nullptr;
    }
};

inline RectangleInit Rectangle(ControlInitHead head, uint8_t fill = 0, uint8_t borderPattern = 0)
{
    RectangleInit r{};
    r.head = head;
    r.borderPattern = borderPattern;
    r.fillPattern = fill;
    r.border4 = kBlack;
    r.border3 = kDarkGrey;
    r.border2 = kGrey;
    r.border1 = kWhite;
    return r;
}

inline DrawAreaInit DrawArea(ControlInitHead head, uint16_t clear = 0, uint16_t drawing = 0xFFFF)
{
    return {head, kBlack, kDarkGrey, kGrey, kWhite, clear, drawing};
}

inline LabelInit Label(ControlInitHead head, int32_t font, int32_t code)
{
    return {head, {font, 1, 1, {0, 0}, 0}, code};
}

inline UpdFieldInit UpdField(ControlInitHead head, int32_t font, uint8_t format, int32_t length = 0,
                             int32_t decimals = 0, int32_t langBase = 0)
{
    // The record wants langBase before length and decimals, while the parameters end with it. All
    // three parameters are int32_t, so the compiler would not notice a swap.
    return {head, {font, 1, 1, {0, 0}, 0}, format, langBase, length, decimals};
}

inline ProgBarInit ProgBar(ControlInitHead head, int32_t minimum, int32_t maximum, int32_t step = 1,
                           uint16_t border = 0xFFFF)
{
    // The maximum goes before the minimum here, the reverse of the parameter order.
    return {head, {0, 0, 0, 0}, maximum, minimum, step, border};
}

// The values handed to update fields.
inline WinValue Number(double v)
{
    // The three makers set one member each, and the format of the field decides which one is read,
    // so the maker has to match it: WIN_UF_INTEGER takes Integer, WIN_UF_LATITUDE takes Number.
    WinValue value{};
    value.number = v;
    return value;
}

inline WinValue Integer(int32_t v)
{
    WinValue value{};
    value.integer = v;
    return value;
}

inline WinValue String(const char* v)
{
    WinValue value{};
    value.text = v;
    return value;
}

// A toolkit started as at the front end's start-up, over a sandboxed frame
// buffer: pattern type 0 installed, the fonts the tests use in the rack,
// and the screen in video mode.
class ToolkitTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setenv("K5_ROOT", root_.c_str(), 1);
        ASSERT_EQ(Smartcpy_Init(), 0);
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
        fnt_INIT_Quillarex06x11(&fonts_[0]);
        fnt_INIT_Quillarex09x15(&fonts_[1]);
        WinAddFont small = {kSmallFont, &fonts_[0]}, title = {kTitleFont, &fonts_[1]};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &small, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &title, nullptr, nullptr), KTX_SUCCESS);
        // Two 4 x 4 icons: red with two pixels of the transparent grey, and blue.
        for (int image = 0; image < 2; ++image) {
            for (int i = 0; i < 16; ++i) {
                const bool hole = image == 0 && (i == 5 || i == 10);
                const uint16_t c = image == 1 ? kBlue : hole ? kDarkGrey : kRed;
                // The high byte goes first, so kRed 0xF800 is stored as F8 00 whatever the byte
                // order of the host.
                icons_.push_back(static_cast<uint8_t>(c >> 8));
                icons_.push_back(static_cast<uint8_t>(c));
            }
        }
        // The loops leave 2 * 16 * 2 = 64 bytes; one image takes 32 of them and a row of four
        // pixels 8, matching the last two numbers. icons_ must not grow after this, or the pointer
        // would dangle.
        WinAddBitmap icons = {kIconTable, icons_.data(), 4, 4, 32, 8};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddGBitmapTable, &icons, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(gr_SetBmpColorDepth(kIconTable, 16), KTX_SUCCESS);
        WinVideoMode mode = {kScreenWidth, kScreenHeight, nullptr};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &screen), KTX_SUCCESS);
    }

    void TearDown() override
    {
        // The font rack and BitmapInfo outlive the fixture but were given addresses of fonts_ and
        // icons_, which die with it. Emptying them keeps the next test from reading freed memory.
        for (int i = 0; i < GR_FONT_SLOTS; ++i) {
            gr_AddFont(nullptr, i);
        }
        BitmapInfo[kIconTable] = {};
        SandboxTest::TearDown();
    }

    // Frame-buffer pixel at public (x, y) of the screen.
    static uint16_t Fb(int x, int y) { return Smartcpy_Screen()[(kScreenHeight - 1 - y) * kScreenWidth + x]; }
    static void FillFb(uint16_t color)
    {
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
            Smartcpy_Screen()[i] = color;
        }
    }
    static std::vector<uint16_t> FbCopy()
    {
        return {Smartcpy_Screen(), Smartcpy_Screen() + kScreenWidth * kScreenHeight};
    }

    // The rectangles of the screen's list, in list order.
    std::vector<ScreenRect> List() const
    {
        std::vector<ScreenRect> out;
        // The list is linked by indices into screen.rects and ends at a negative index; an empty
        // list has a negative head and gives an empty vector.
        for (int32_t i = screen.head; i >= 0; i = screen.rects[i].next) {
            out.push_back(screen.rects[i]);
        }
        return out;
    }

    static constexpr int32_t kSmallFont = 2;
    static constexpr int32_t kTitleFont = 4;
    static constexpr int32_t kIconTable = 2;

    Screen screen{};
    GrFont fonts_[2]{};
    std::vector<uint8_t> icons_;
};

// A table of counted strings.
inline std::vector<uint8_t> CountedStrings(std::initializer_list<std::string> strings)
{
    std::vector<uint8_t> out;
    for (const std::string& s : strings) {
        // The count is a single byte and no terminator follows: "MAY" becomes 3, 'M', 'A', 'Y'. A
        // string must therefore stay within 255 characters.
        out.push_back(static_cast<uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

inline std::string Text(const uint8_t* counted)
{
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : std::string("(none)");
}

// Writes a frame-buffer file as FOLDER/NAME.png in the test's build folder
// and compares it with the reference PNG; K5_UPDATE_REFERENCES=1 rewrites
// the reference instead.
inline void FrameBufferScreenshot(const std::string& frameBuffer, const std::string& folder, const std::string& name,
                                  const std::string& reference)
{
    const std::string pictures = std::string(K5_TEST_OUTPUT_DIR) + "/" + folder;
    std::filesystem::create_directories(pictures);
    const std::string out = pictures + "/" + name + ".png";
    std::string error;
    ASSERT_TRUE(scr_WriteFrameBufferPng(frameBuffer, kScreenWidth, kScreenHeight, out, &error)) << error;
    // Only the presence of the variable counts, so a value of 0 also rewrites the reference. The
    // picture is written first in either mode, and the return below skips the comparison.
    if (std::getenv("K5_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        std::filesystem::copy_file(out, reference, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    Rgb565Image expected, actual;
    ASSERT_TRUE(scr_ReadPng(reference, &expected, &error)) << error;
    ASSERT_TRUE(scr_ReadPng(out, &actual, &error)) << error;
    EXPECT_TRUE(expected.pixels == actual.pixels)
        << name << " differs from " << reference << "; see " << out;
}

// The toolkit's pictures: toolkit-demo/NAME.png against
// reference/toolkit_NAME.png.
inline void FrameBufferScreenshot(const std::string& frameBuffer, const std::string& name)
{
    FrameBufferScreenshot(frameBuffer, "toolkit-demo", name,
                          std::string(K5_TEST_SOURCE_DIR) + "/reference/toolkit_" + name + ".png");
}
