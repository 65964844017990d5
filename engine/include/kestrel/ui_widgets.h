#pragma once
// The leaf controls: Image, Button, HoldButton (touch-down / drag-exit / touch-up-inside events),
// DigitLabel (text from a character-map picture), ProgressBar and TextLabel (system font). All are
// placed by their centre (anchor (0.5, 0.5)) and stretch their pictures over their content box.
#include "kestrel/ui_picture.h"
#include "kestrel/ui_widget.h"

#include <functional>
#include <map>
#include <string>

namespace kestrel::ui {

// One picture. Giving it a picture that can be found sizes it to that picture.
class Image : public Widget {
public:
    static Ptr<Image> create();
    static Ptr<Image> create(const std::string& picture, PictureSource source = PictureSource::Auto);
    std::string className() const override { return "Image"; }

    bool setPicture(const std::string& picture, PictureSource source = PictureSource::Auto);
    const std::string& getPictureName() const { return picture_.name(); }

    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    Image();

private:
    Picture picture_;
};

// A push button: normal, pressed and disabled pictures (any may be absent; a pictureless button is
// an invisible touch area of its content size). Touch enabled from the start. A disabled button
// shows its disabled picture (else the normal one, greyed) and ignores touches; a pressed one shows
// its pressed picture (else the normal one, darkened).
class Button : public Widget {
public:
    static Ptr<Button> create();
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", PictureSource source = PictureSource::Auto);
    std::string className() const override { return "Button"; }

    // The normal picture sizes the button when it can be found.
    bool setNormalPicture(const std::string& picture, PictureSource source = PictureSource::Auto);
    bool setPressedPicture(const std::string& picture, PictureSource source = PictureSource::Auto);
    bool setDisabledPicture(const std::string& picture, PictureSource source = PictureSource::Auto);
    const std::string& getNormalPicture() const { return normal_.name(); }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    Button();
    bool acceptsTouch(const Touch* touch) const override;

private:
    Picture normal_, pressed_, disabled_;
    bool enabled_ = true;
};

enum class HoldEvent { TouchDown, DragEnter, DragExit, TouchUpInside, TouchUpOutside, Cancelled };

// A button for holding down (fire, bomb): reports the finger arriving, leaving and coming back while
// held, and where it was lifted. Sized by its preferred size, over which its pictures stretch.
// A touch taken away by the system (or a scrolling parent) reports Cancelled.
class HoldButton : public Widget {
public:
    static Ptr<HoldButton> create();
    static Ptr<HoldButton> create(const std::string& normal, const std::string& pressed = "",
                                  PictureSource source = PictureSource::Auto);
    std::string className() const override { return "HoldButton"; }

    bool setNormalPicture(const std::string& picture, PictureSource source = PictureSource::Auto);
    bool setPressedPicture(const std::string& picture, PictureSource source = PictureSource::Auto);
    void setPreferredSize(Size s);
    Size getPreferredSize() const { return this->size(); }

    using Handler = std::function<void(HoldButton* sender)>;
    // One handler per event; an empty one removes it.
    void setHandler(HoldEvent event, Handler handler);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // A finger that went down on the button is still down (inside or not).
    bool isHeld() const { return hasTouch(); }

    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    HoldButton();
    bool acceptsTouch(const Touch* touch) const override;
    void onTouchPhase(TouchPhase phase, bool wasPressed) override;

private:
    void fire(HoldEvent e);
    Picture normal_, pressed_;
    std::map<HoldEvent, Handler> handlers_;
    bool enabled_ = true;
};

// Text drawn from a character-map picture: glyphs of one size in rows, the first being firstChar.
// Each character takes one glyph cell; one outside the map leaves its cell empty. Without the
// picture one placeholder quad labelled "digits:<text>" covers the text box.
class DigitLabel : public Widget {
public:
    static Ptr<DigitLabel> create(const std::string& text, const std::string& charMap, float glyphWidth,
                                  float glyphHeight, char firstChar = '0',
                                  PictureSource source = PictureSource::Auto);
    std::string className() const override { return "DigitLabel"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMap() const { return map_.name(); }
    Size getGlyphSize() const { return glyph_; }

    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    DigitLabel();

private:
    void resize();
    Picture map_;
    std::string text_;
    Size glyph_;
    char first_ = '0';
};

enum class BarDirection { FromLeft, FromRight };

// A horizontal bar showing the filled share of its picture, 0..100 per cent.
class ProgressBar : public Widget {
public:
    static Ptr<ProgressBar> create();
    static Ptr<ProgressBar> create(const std::string& picture, PictureSource source = PictureSource::Auto);
    std::string className() const override { return "ProgressBar"; }

    bool setPicture(const std::string& picture, PictureSource source = PictureSource::Auto);
    const std::string& getPictureName() const { return picture_.name(); }
    // Clamped to 0..100; a value that is not a number reads as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(BarDirection d) { direction_ = d; }
    BarDirection getDirection() const { return direction_; }

    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    ProgressBar();

private:
    Picture picture_;
    float percent_ = 100;
    BarDirection direction_ = BarDirection::FromLeft;
};

// UTF-8 text in a named system font. Its box is estimated from the character count (wide characters
// one font size wide, the rest 0.6 of it) and the font size; the back end fits the text in it.
class TextLabel : public Widget {
public:
    static Ptr<TextLabel> create(const std::string& text, const std::string& font, float fontSize);
    std::string className() const override { return "TextLabel"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    TextLabel();

private:
    void resize();
    std::string text_, font_;
    float fontSize_ = 0;
};

} // namespace kestrel::ui
