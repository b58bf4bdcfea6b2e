// The recording platform's drawing, window, dialogs, sounds and resources: each call logged in order.
#include "platform/recording/recording_platform.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/resource_files.h"

namespace zarvik::platform {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Decimal components in the order red, green, blue: a pure mid green reads "0,128,0". Brush names
// embed this text, so a fill's log entry shows its colour.
std::string rgbText(Rgb c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// Gives the four edges, not a position and a size: a rectangle 10 wide and 5 high at 2,3 reads
// "2,3,12,8".
std::string rectText(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

const char* familyText(FontFamily family) {
    switch (family) {
        case FontFamily::Swiss: return "swiss";
        case FontFamily::Roman: return "roman";
        case FontFamily::Modern: return "modern";
    }
    // Reached only by a value outside the enumerators; a new family needs its own case above or it
    // is logged as "?".
    return "?";
}

}  // namespace

// The window surface is named in two tables, because objectName() and surfaceName() each look in
// their own. The system font gets its handle before it is selected into the surface.
RecordingPlatform::RecordingPlatform() {
    windowSurface_ = newHandle("window");
    surfaces_[windowSurface_].name = "window";
    stockFixedFont_ = newHandle("fixedFont");
    stockBitmap_ = newHandle("stockBitmap");
    systemFont_ = newHandle("systemFont");
    surfaces_[windowSurface_].font = systemFont_;
}

// Each of the eight pointers is this same object, so calls through different interfaces land in
// one log, in the order they were made. The result must not be used after this object is gone.
Platform RecordingPlatform::platform() { return Platform{this, this, this, this, this, this, this, this}; }

// Keeps log order and matches plain text from the start of an entry, so "dialog" finds "dialog
// open" as well as "dialog press". An empty prefix matches everything.
std::vector<std::string> RecordingPlatform::entries(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> out;
    for (const std::string& entry : log_) {
        for (std::string_view prefix : prefixes) {
            // substr() shortens the count for an entry shorter than the prefix, which then simply
            // compares unequal.
            if (std::string_view(entry).substr(0, prefix.size()) == prefix) {
                out.push_back(entry);
                // One match is enough: without this an entry that fits two prefixes would be
                // returned twice.
                break;
            }
        }
    }
    return out;
}

// All kinds of object draw from one counter, so a bitmap and a font do not share a number. The
// delete calls below leave the name in objects_, so a deleted object can still be named in the
// log.
std::uint32_t RecordingPlatform::newHandle(std::string name) {
    const std::uint32_t handle = nextHandle_++;
    objects_[handle] = std::move(name);
    return handle;
}

void RecordingPlatform::record(std::string entry) {
    log_.push_back(std::move(entry));
    // Called after the entry is stored, so a callback that looks at the log finds the new entry at
    // its end.
    if (onRecord) onRecord(log_.back());
}

std::string RecordingPlatform::objectName(std::uint32_t handle) const {
    auto found = objects_.find(handle);
    return found == objects_.end() ? "none" : found->second;
}

// Unlike objectName(), this reads the table that deleteSurface() erases from, so a surface used
// after its deletion shows up as "badSurface".
std::string RecordingPlatform::surfaceName(SurfaceHandle surface) const {
    auto found = surfaces_.find(surface.value);
    return found == surfaces_.end() ? "badSurface" : found->second.name;
}

// The pointer leads into the surface table: don't keep it past deleteSurface(). Null means the
// handle is unknown or already deleted.
const RecordingPlatform::SurfaceState* RecordingPlatform::surfaceState(SurfaceHandle surface) const {
    auto found = surfaces_.find(surface.value);
    return found == surfaces_.end() ? nullptr : &found->second;
}

// Gives the copy made by createBitmap(), null once deleteBitmap() has dropped it.
const std::vector<std::uint8_t>* RecordingPlatform::bitmapBlock(BitmapHandle bitmap) const {
    auto found = bitmapBlocks_.find(bitmap.value);
    return found == bitmapBlocks_.end() ? nullptr : &found->second;
}

const PaletteEntries* RecordingPlatform::paletteEntries(PaletteHandle palette) const {
    auto found = palettes_.find(palette.value);
    return found == palettes_.end() ? nullptr : &found->second;
}

// ---- Graphics ------------------------------------------------------------------

SurfaceHandle RecordingPlatform::windowSurface() {
    record("windowSurface");
    // The same handle each time. Its font and colours therefore carry over from one use to the
    // next, since releasing it only writes a log entry.
    return SurfaceHandle{windowSurface_};
}

void RecordingPlatform::releaseWindowSurface(SurfaceHandle surface) { record("releaseWindowSurface " + surfaceName(surface)); }

SurfaceHandle RecordingPlatform::createCompatibleSurface(SurfaceHandle) {
    // The number must exist before the name that contains it, so the handle is taken with an empty
    // name and renamed: handle 7 becomes "memory#7". Palettes and bitmaps are named the same way.
    const std::uint32_t handle = newHandle("");
    objects_[handle] = "memory#" + std::to_string(handle);
    SurfaceState& s = surfaces_[handle];
    s.name = objects_[handle];
    // With a bitmap and a font already selected, the first selectBitmap() or selectFont() returns
    // a real handle that the caller can later select back.
    s.bitmap = stockBitmap_;
    s.font = systemFont_;
    record("createCompatibleSurface " + s.name);
    return SurfaceHandle{handle};
}

void RecordingPlatform::deleteSurface(SurfaceHandle surface) {
    // The name has to be looked up before the erase, or each deletion would be logged as
    // "badSurface".
    record("deleteSurface " + surfaceName(surface));
    surfaces_.erase(surface.value);
}

PaletteHandle RecordingPlatform::createPalette(const PaletteEntries& entries) {
    const std::uint32_t handle = newHandle("");
    objects_[handle] = "palette#" + std::to_string(handle);
    palettes_[handle] = entries;
    record("createPalette " + objects_[handle]);
    return PaletteHandle{handle};
}

BitmapHandle RecordingPlatform::createBitmap(SurfaceHandle, std::span<const std::uint8_t> block) {
    // A block this short is refused with an empty handle and gets no number. The check also keeps
    // the reads at offsets 4 and 8 below within the block.
    if (block.size() < 40) {
        record("createBitmap refused");
        return {};
    }
    // Reads four bytes, lowest first: E8 03 00 00 gives 232 + 3 * 256 = 1000. The top byte is made
    // unsigned before its shift, and the sum is then taken as signed, so four FF bytes give -1 and
    // a negative size is logged with its sign.
    auto word = [&](std::size_t at) {
        return static_cast<std::int32_t>(block[at] | block[at + 1] << 8 | block[at + 2] << 16 |
                                         static_cast<std::uint32_t>(block[at + 3]) << 24);
    };
    const std::uint32_t handle = newHandle("");
    objects_[handle] = "bitmap#" + std::to_string(handle);
    // The whole block is copied, so bitmapBlock() doesn't depend on the caller keeping its bytes.
    bitmapBlocks_[handle].assign(block.begin(), block.end());
    record("createBitmap " + objects_[handle] + " " + std::to_string(word(4)) + "x" + std::to_string(word(8)));
    return BitmapHandle{handle};
}

BrushHandle RecordingPlatform::createSolidBrush(Rgb colour) {
    // Named by colour, not by number: two brushes of one colour have different handles but read
    // alike in the log.
    const std::uint32_t handle = newHandle("brush(" + rgbText(colour) + ")");
    record("createSolidBrush " + objects_[handle]);
    return BrushHandle{handle};
}

FontHandle RecordingPlatform::createFont(const FontSpec& spec) {
    // Height, width, weight and family, so that 16, 8, 400 and Swiss read "font(16x8,400,swiss)".
    const std::uint32_t handle = newHandle("font(" + std::to_string(spec.height) + "x" + std::to_string(spec.width) +
                                           "," + std::to_string(spec.weight) + "," + familyText(spec.family) + ")");
    record("createFont " + objects_[handle]);
    return FontHandle{handle};
}

// Created once in the constructor, and handed out without a log entry.
FontHandle RecordingPlatform::stockFixedFont() { return FontHandle{stockFixedFont_}; }

FontHandle RecordingPlatform::createInterfaceFont(const InterfaceFontSpec& spec) {
    const std::uint32_t handle = newHandle("uiFont(" + std::string(spec.fixedPitch ? "fixed" : "sans") + "," +
                                           std::to_string(spec.percent) + (spec.bold ? ",bold" : "") + ")");
    // Being in this table is what marks an interface font: fontMetrics() and textOut() look the
    // size and boldness up here. Fonts from createFont() are absent and count as 100 percent and
    // not bold.
    interfaceFonts_[handle] = spec;
    record("createInterfaceFont " + objects_[handle]);
    return FontHandle{handle};
}

// Every character of an interface font is as wide as a digit, so that a test can read a view's
// columns back; the desktop's size is taken as 16-pixel lines.
FontMetrics RecordingPlatform::fontMetrics(FontHandle font) {
    const auto found = interfaceFonts_.find(font.value);
    const int percent = found == interfaceFonts_.end() ? 100 : found->second.percent;
    // Integer division rounds down: 150 percent gives 24, 18 and 12, and 75 percent gives 12, 9
    // and 6. At 10 percent the width would be 0, so it is held at 1 to keep text from having no
    // width.
    return FontMetrics{16 * percent / 100, 12 * percent / 100, std::max(1, 8 * percent / 100)};
}

int RecordingPlatform::textWidth(FontHandle font, std::string_view text) {
    int characters = 0;
    // Counts the bytes that are not UTF-8 continuation bytes, which is one for each character. A
    // two-byte letter adds 1, so three letters at 100 percent measure 24 whatever their encoded
    // length.
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters * fontMetrics(font).averageCharWidth;
}

void RecordingPlatform::deleteBitmap(BitmapHandle bitmap) {
    // Logged by name first; only the stored block goes, while the name stays in objects_.
    record("deleteBitmap " + objectName(bitmap.value));
    bitmapBlocks_.erase(bitmap.value);
}
void RecordingPlatform::deletePalette(PaletteHandle palette) {
    record("deletePalette " + objectName(palette.value));
    palettes_.erase(palette.value);
}
void RecordingPlatform::deleteBrush(BrushHandle brush) { record("deleteBrush " + objectName(brush.value)); }
void RecordingPlatform::deleteFont(FontHandle font) { record("deleteFont " + objectName(font.value)); }

BitmapHandle RecordingPlatform::selectBitmap(SurfaceHandle surface, BitmapHandle bitmap) {
    record("selectBitmap " + surfaceName(surface) + " " + objectName(bitmap.value));
    auto found = surfaces_.find(surface.value);
    if (found == surfaces_.end()) return {};
    // Puts the new bitmap in and returns the one it replaces, which callers need in order to
    // restore it. An unknown surface is logged but changes nothing and gives an empty handle.
    return BitmapHandle{std::exchange(found->second.bitmap, bitmap.value)};
}

FontHandle RecordingPlatform::selectFont(SurfaceHandle surface, FontHandle font) {
    // Drawing on a view is kept in the view instead of the log, so no entry is written for one.
    // The selection below still happens, because textOut() reads the surface's font to find the
    // character width.
    if (viewOf(surface) == nullptr) record("selectFont " + surfaceName(surface) + " " + objectName(font.value));
    auto found = surfaces_.find(surface.value);
    if (found == surfaces_.end()) return {};
    return FontHandle{std::exchange(found->second.font, font.value)};
}

PaletteHandle RecordingPlatform::selectPalette(SurfaceHandle surface, PaletteHandle palette, bool background) {
    // Logged for views too, unlike fonts and colours. The background flag appears only in the
    // entry and isn't stored.
    record("selectPalette " + surfaceName(surface) + " " + objectName(palette.value) +
           (background ? " background" : " foreground"));
    auto found = surfaces_.find(surface.value);
    if (found == surfaces_.end()) return {};
    return PaletteHandle{std::exchange(found->second.palette, palette.value)};
}

void RecordingPlatform::realizePalette(SurfaceHandle surface) { record("realizePalette " + surfaceName(surface)); }

void RecordingPlatform::setTextColor(SurfaceHandle surface, Rgb colour) {
    if (viewOf(surface) == nullptr) record("textColor " + surfaceName(surface) + " " + rgbText(colour));
    // Stored even when nothing was logged: a view's next text takes its colour from here. An
    // unknown surface is ignored.
    if (auto found = surfaces_.find(surface.value); found != surfaces_.end()) found->second.textColor = colour;
}

void RecordingPlatform::setBackgroundColor(SurfaceHandle surface, Rgb colour) {
    if (viewOf(surface) == nullptr) record("backgroundColor " + surfaceName(surface) + " " + rgbText(colour));
    if (auto found = surfaces_.find(surface.value); found != surfaces_.end()) found->second.backgroundColor = colour;
}

void RecordingPlatform::setBackgroundMode(SurfaceHandle surface, BackgroundMode mode) {
    if (viewOf(surface) == nullptr) record("backgroundMode " + surfaceName(surface) + (mode == BackgroundMode::Opaque ? " opaque" : " transparent"));
    if (auto found = surfaces_.find(surface.value); found != surfaces_.end()) found->second.mode = mode;
}

void RecordingPlatform::textOut(SurfaceHandle surface, int x, int y, std::string_view text) {
    if (RecordedView* view = viewOf(surface)) {
        const SurfaceState& state = surfaces_[surface.value];
        const auto font = interfaceFonts_.find(state.font);
        // Later turned into a column by dividing x by it: x 24 at width 8 is column 3. The 8 for
        // other fonts equals what fontMetrics() gives them at 100 percent.
        const int charWidth = font == interfaceFonts_.end() ? 8 : fontMetrics(FontHandle{state.font}).averageCharWidth;
        const bool bold = font != interfaceFonts_.end() && font->second.bold;
        view->text({x, y, std::string(text), state.textColor, charWidth, bold});
        return;
    }
    record("textOut " + surfaceName(surface) + " " + std::to_string(x) + "," + std::to_string(y) + " " + quoted(text));
}

void RecordingPlatform::drawTextCentered(SurfaceHandle surface, const Rect& rect, std::string_view text) {
    if (RecordedView* view = viewOf(surface)) {
        const SurfaceState& state = surfaces_[surface.value];
        // On a view the text is kept at the rectangle's top left corner with 8-pixel columns, so
        // it reads back in the column of rect.left, not of its centred position.
        view->text({rect.left, rect.top, std::string(text), state.textColor, 8, false});
        return;
    }
    record("drawTextCentered " + surfaceName(surface) + " " + rectText(rect) + " " + quoted(text));
}

void RecordingPlatform::fillRect(SurfaceHandle surface, const Rect& rect, BrushHandle brush) {
    if (RecordedView* view = viewOf(surface)) {
        // The brush is dropped here: to a view a fill only means that older texts and pictures are
        // covered.
        view->fill(rect);
        return;
    }
    record("fillRect " + surfaceName(surface) + " " + rectText(rect) + " " + objectName(brush.value));
}

void RecordingPlatform::moveTo(SurfaceHandle surface, int x, int y) {
    // A view keeps no pen position; it only counts the lines that lineTo() ends.
    if (viewOf(surface) != nullptr) return;
    record("moveTo " + surfaceName(surface) + " " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingPlatform::lineTo(SurfaceHandle surface, int x, int y) {
    if (RecordedView* view = viewOf(surface)) {
        view->line();
        return;
    }
    record("lineTo " + surfaceName(surface) + " " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingPlatform::bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source,
                               int sourceX, int sourceY) {
    if (RecordedView* view = viewOf(target)) {
        // Position and size become edges, so x 10 with width 71 ends at 81. The source is stored
        // by name as it is now, so the picture still reads correctly after that surface is
        // deleted.
        view->picture({Rect{x, y, x + width, y + height}, Rect{sourceX, sourceY, sourceX + width, sourceY + height},
                       surfaceName(source)});
        return;
    }
    record("bitBlt " + surfaceName(target) + " " + rectText(Rect{x, y, x + width, y + height}) + " <- " +
           surfaceName(source) + " " + std::to_string(sourceX) + "," + std::to_string(sourceY));
}

void RecordingPlatform::stretchBlt(SurfaceHandle target, const Rect& to, SurfaceHandle source, const Rect& from) {
    if (RecordedView* view = viewOf(target)) {
        view->picture({to, from, surfaceName(source)});
        return;
    }
    record("stretchBlt " + surfaceName(target) + " " + rectText(to) + " <- " + surfaceName(source) + " " +
           rectText(from));
}

// ---- Window ----------------------------------------------------------------------

ScreenSize RecordingPlatform::screenSize() { return screen; }

void RecordingPlatform::createMainWindow(const MainWindowSpec& spec, EventHandler& handler) {
    // A window without a menu is logged as menu 0.
    record("createMainWindow " + quoted(spec.title) + " " + std::to_string(spec.x) + "," + std::to_string(spec.y) +
           " " + std::to_string(spec.width) + "x" + std::to_string(spec.height) + " icon " +
           std::to_string(spec.iconResource) + " menu " + std::to_string(spec.menu ? spec.menu->resourceId : 0));
    // Set before Created is sent, so that events delivered while the handler is still dealing with
    // Created reach it. Created is handled before this call returns.
    handler_ = &handler;
    handler.handleEvent(Event(EventKind::Created));
}

void RecordingPlatform::showMainWindow(bool visible) {
    record(visible ? "showWindow" : "hideWindow");
    mainWindowVisible_ = visible;
}

void RecordingPlatform::destroyMainWindow() {
    record("destroyWindow");
    // The handler is taken out before it hears of Destroyed. If it calls destroyMainWindow() again
    // from there, no second event is sent, and deliver() drops whatever comes later.
    EventHandler* handler = std::exchange(handler_, nullptr);
    mainWindowVisible_ = false;
    if (handler != nullptr) handler->handleEvent(Event(EventKind::Destroyed));
}

Rect RecordingPlatform::clientRect() { return client; }

ButtonHandle RecordingPlatform::createButton(std::string_view caption, const Rect& where) {
    buttons_.push_back(ButtonState{std::string(caption), where, false});
    // A handle is the position in buttons_ plus one: the first button is 1, and 0 never names one.
    // Buttons must therefore not be removed from the list, or later handles would shift.
    const ButtonHandle handle{static_cast<std::uint32_t>(buttons_.size())};
    record("createButton #" + std::to_string(handle.value) + " " + quoted(caption) + " " + rectText(where));
    return handle;
}

void RecordingPlatform::showButton(ButtonHandle button, bool visible) {
    record((visible ? "showButton #" : "hideButton #") + std::to_string(button.value));
    // A handle outside 1 to the number of buttons is logged and otherwise ignored.
    if (button.value >= 1 && button.value <= buttons_.size()) buttons_[button.value - 1].visible = visible;
}

void RecordingPlatform::setButtonCaption(ButtonHandle button, std::string_view caption) {
    record("caption #" + std::to_string(button.value) + " " + quoted(caption));
    if (button.value >= 1 && button.value <= buttons_.size()) buttons_[button.value - 1].caption = caption;
}

bool RecordingPlatform::buttonVisible(ButtonHandle button) const {
    return button.value >= 1 && button.value <= buttons_.size() && buttons_[button.value - 1].visible;
}

std::string RecordingPlatform::buttonCaption(ButtonHandle button) const {
    return button.value >= 1 && button.value <= buttons_.size() ? buttons_[button.value - 1].caption : "";
}

void RecordingPlatform::deliver(const Event& event) {
    // Key presses are lost, not queued, while runDialog() is running, as the dialog has the
    // keyboard. Other kinds of event still get through to the main window.
    if (event.kind == EventKind::KeyPress && dialogsOpen_ > 0) return;
    if (handler_ != nullptr) handler_->handleEvent(event);
}

int RecordingPlatform::runMessageLoop() {
    record("runMessageLoop");
    // Never waits: it returns when the queue runs dry as well as after postQuit(). Events behind
    // the one that quit stay queued.
    while (!quit_ && !pendingEvents.empty()) {
        // Copied and removed before delivery, so the handler may add events or run the loop again
        // without meeting this one twice.
        const Event event = pendingEvents.front();
        pendingEvents.pop_front();
        deliver(event);
    }
    return quitCode_;
}

void RecordingPlatform::postQuit(int code) {
    record("postQuit " + std::to_string(code));
    // Only sets the flag: the current handler runs to its end and the loop stops before the next
    // event. The flag isn't cleared here, and a second call replaces the code.
    quit_ = true;
    quitCode_ = code;
}

void RecordingPlatform::messageBox(std::string_view text, std::string_view title, MessageIcon icon, Modality modality) {
    // Returns at once, so a test needs no answer ready. Icons other than Stop all read "plain".
    record("messageBox " + quoted(title) + " " + quoted(text) + (icon == MessageIcon::Stop ? " stop" : " plain") +
           (modality == Modality::System ? " system" : " application"));
}

namespace {

// Carries out a scripted dialog's presses the way automatic controls behave.
class RecordedDialog final : public DialogControls {
public:
    // Holds references to the platform's own log and tables, so a change is visible through
    // dialogChecked() and dialogCaption() while the dialog is still running. It must not outlive
    // them.
    RecordedDialog(const DialogTemplate& dialog, std::vector<std::string>& log, std::map<int, bool>& checks,
                   std::map<int, std::string>& captions)
        : dialog_(dialog), log_(log), checks_(checks), captions_(captions) {}

    void setChecked(int controlId, bool checked) override {
        // Appended to the log directly, so onRecord isn't called for what happens inside the
        // dialog.
        log_.push_back("dialog check " + std::to_string(controlId) + (checked ? " on" : " off"));
        checks_[controlId] = checked;
    }
    void setCaption(int controlId, std::string_view caption) override {
        log_.push_back("dialog caption " + std::to_string(controlId) + " " + quoted(caption));
        captions_[controlId] = caption;
    }
    // Only marks the end: the handler carries on, and runDialog() stops before its next step.
    void endDialog(int result) override {
        log_.push_back("dialog end " + std::to_string(result));
        ended_ = true;
        result_ = result;
    }

    // An automatic check box toggles itself; an automatic radio button checks itself
    // and clears the others of its group.
    void press(int controlId) {
        log_.push_back("dialog press " + std::to_string(controlId));
        const auto& controls = dialog_.controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].id != controlId) continue;
            // A box not seen before starts as off in the table, so its first press turns it on.
            if (controls[i].kind == ControlKind::CheckBox) checks_[controlId] = !checks_[controlId];
            if (controls[i].kind == ControlKind::RadioButton) {
                // Walks back to the start of the group: a control flagged as group, the first of
                // an unbroken run of radio buttons, or the first control. With A and C flagged in
                // A, B, C, D, pressing D stops at C, leaving A and B alone.
                std::size_t first = i;
                while (first > 0 && !controls[first].group && controls[first - 1].kind == ControlKind::RadioButton) --first;
                for (std::size_t j = first; j < controls.size() && controls[j].kind == ControlKind::RadioButton; ++j) {
                    // The flag on a later button begins the next group. The first one is exempt,
                    // since it normally carries the flag itself.
                    if (j > first && controls[j].group) break;
                    checks_[controls[j].id] = false;
                }
                // Set after the whole group is cleared, so pressing a button that is already on
                // leaves it on.
                checks_[controlId] = true;
            }
        }
    }
    bool ended() const { return ended_; }
    int result() const { return result_; }

private:
    const DialogTemplate& dialog_;
    std::vector<std::string>& log_;
    std::map<int, bool>& checks_;
    std::map<int, std::string>& captions_;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace

int RecordingPlatform::runDialog(const DialogTemplate& dialog, DialogHandler& handler) {
    record("dialog open " + std::to_string(dialog.resourceId) + " " + quoted(dialog.caption));
    // Cleared on opening and not on closing, so a test can still read the last dialog's checks and
    // captions after it has ended.
    dialogChecks_.clear();
    dialogCaptions_.clear();
    for (const ControlTemplate& control : dialog.controls) {
        // Controls with negative ids are left out, so dialogCaption() gives an empty string for
        // them.
        if (control.id >= 0) dialogCaptions_[control.id] = control.caption;
    }
    RecordedDialog open(dialog, log_, dialogChecks_, dialogCaptions_);
    struct OpenWhileRunning {
        // A count instead of a flag: when a dialog opened from another one closes, the outer one
        // still holds back key presses. The destructor lowers it even if a handler throws.
        int& count;
        explicit OpenWhileRunning(int& c) : count(c) { ++count; }
        ~OpenWhileRunning() { --count; }
    } running(dialogsOpen_);
    // Runs before the script is taken: a dialog that the handler opens from here uses the front
    // script, and this one takes the next.
    handler.onInit(open);
    std::vector<DialogStep> steps;
    if (!dialogScripts.empty()) {
        // Taken off the queue before any step runs, because a command may open another dialog,
        // which must find its own script at the front. Without a script nothing is pressed.
        steps = std::move(dialogScripts.front());
        dialogScripts.pop_front();
    }
    for (const DialogStep& step : steps) {
        // Steps left over once the dialog has ended are dropped, including one that ended in
        // onInit().
        if (open.ended()) break;
        // A step with a check only runs it, with the dialog still open; its press value is not
        // used.
        if (step.check) {
            step.check();
            continue;
        }
        // The cancel key arrives as a command even without such a button.
        const bool isControl = std::any_of(dialog.controls.begin(), dialog.controls.end(),
                                           [&](const ControlTemplate& c) { return c.id == step.press; });
        // The control changes its own state first, so the handler sees the new check mark when the
        // command arrives.
        if (isControl) open.press(step.press);
        else log_.push_back("dialog key " + std::to_string(step.press));
        handler.onCommand(open, step.press);
    }
    // Logged when the script ran out first; the result is then the initial 0.
    if (!open.ended()) record("dialog left open");
    return open.result();
}

bool RecordingPlatform::dialogChecked(int controlId) const {
    auto found = dialogChecks_.find(controlId);
    return found != dialogChecks_.end() && found->second;
}

std::string RecordingPlatform::dialogCaption(int controlId) const {
    auto found = dialogCaptions_.find(controlId);
    return found == dialogCaptions_.end() ? "" : found->second;
}

void RecordingPlatform::openHelp(std::string_view fileName, int context) {
    record("openHelp " + std::string(fileName) + " " + std::to_string(context));
}

// ---- Desktop extras ------------------------------------------------------------------

void RecordingPlatform::setMenuItemChecked(int commandId, bool checked) {
    record("menuCheck " + std::to_string(commandId) + (checked ? " on" : " off"));
    // Remembered by command alone, whether or not the menu has such an item; the last call wins.
    menuChecks_[commandId] = checked;
}

bool RecordingPlatform::menuItemChecked(int commandId) const {
    auto found = menuChecks_.find(commandId);
    return found != menuChecks_.end() && found->second;
}

void RecordingPlatform::run(std::function<void()> work, std::function<void()> done) {
    // Without deferring, both parts run on the calling thread before run() returns, so the caller
    // must be ready for done() at once.
    if (!deferBackgroundWork) {
        work();
        done();
        return;
    }
    std::lock_guard lock(backgroundLock_);
    background_.emplace_back(std::move(work), std::move(done));
}

void RecordingPlatform::runBackgroundTasks() {
    // Also runs tasks that are queued by the tasks themselves, so it ends only when none is left.
    while (runNextBackgroundTask()) {
    }
}

bool RecordingPlatform::runNextBackgroundTask() {
    std::pair<std::function<void()>, std::function<void()>> task;
    {
        // The lock covers only the taking of the task. Work and done run outside it, so they may
        // call run() or pendingBackgroundTasks() without waiting on a lock this thread holds.
        std::lock_guard lock(backgroundLock_);
        if (background_.empty()) return false;
        task = std::move(background_.front());
        background_.pop_front();
    }
    task.first();
    task.second();
    return true;
}

std::size_t RecordingPlatform::pendingBackgroundTasks() const {
    std::lock_guard lock(backgroundLock_);
    return background_.size();
}

// ---- Audio and resources -----------------------------------------------------------

void RecordingPlatform::playWave(std::span<const std::uint8_t> waveImage, PlayMode mode) {
    // A sound is recognized by the address of its first byte, not by its content: only bytes
    // handed out by find() get their number, and a copy of them is logged as "unknown".
    auto found = resourceIds_.find(waveImage.data());
    const std::string name = found == resourceIds_.end() ? "unknown" : std::to_string(found->second);
    record("sound " + name + (mode == PlayMode::Synchronous ? " sync" : " async"));
}

std::span<const std::uint8_t> RecordingPlatform::find(ResourceType type, int id) {
    for (const ResourceFile& file : resourceFiles) {
        if (file.type != type || file.id != id) continue;
        auto cached = resourceBytes_.find(id);
        // Read from disk on the first request only. Later calls return the same bytes at the same
        // address, which playWave() relies on.
        if (cached == resourceBytes_.end()) {
            std::ifstream in(std::string(ZARVIK_RESOURCE_DIR) + "/" + std::string(file.path), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            cached = resourceBytes_.emplace(id, std::move(bytes)).first;
            // The address is taken from the stored vector, where the bytes stay. A file that is
            // empty or can't be opened has no usable address, so it isn't entered, and the result
            // is an empty span.
            if (!cached->second.empty()) resourceIds_[cached->second.data()] = id;
        }
        return cached->second;
    }
    return {};
}

}  // namespace zarvik::platform
