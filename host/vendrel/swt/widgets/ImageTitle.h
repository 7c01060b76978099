// A banner: icon, title and subtitle over a background, drawn by a custom draw object in the
// GUI style or by its own paint routine without it.
#pragma once

#include "vendrel/swt/widgets/Control.h"

#include <memory>

namespace rcp::swt {
class ControlDraw;
} // namespace rcp::swt

namespace rcp::swt::widgets {

class ImageTitle : public Control {
public:
    // Icon vertical alignments.
    static constexpr int ALIGN_TOP = 1;
    static constexpr int ALIGN_CENTER = 2;
    static constexpr int ALIGN_BOTTOM = 3;

    ImageTitle(Composite* parent, int style);
    ~ImageTitle() override;
    const wchar_t* getKindName() const override;

    // Creates the custom draw object (createControlDraw).
    void createWidget() override;

    virtual void setTitle(const CString& title);
    const CString& getTitle() const { return m_title; }
    virtual void setSubTitle(const CString& subTitle);
    const CString& getSubTitle() const { return m_subTitle; }
    void setIcon(HICON icon);
    HICON getIcon() const { return m_icon; }
    // A picture drawn instead of the background colour (0: none).
    void setBackgroundImage(HICON image);
    HICON getBackgroundImage() const { return m_backgroundImage; }
    void setTitleMultiLine(bool multiLine) { m_titleMultiLine = multiLine; }
    bool isTitleMultiLine() const { return m_titleMultiLine; }
    void setSubTitleMultiLine(bool multiLine) { m_subTitleMultiLine = multiLine; }
    bool isSubTitleMultiLine() const { return m_subTitleMultiLine; }
    // Text colours used by the own paint routine (without the GUI style).
    void setTitleColor(COLORREF colour) { m_titleColor = colour; }
    COLORREF getTitleColor() const { return m_titleColor; }
    void setSubTitleColor(COLORREF colour) { m_subTitleColor = colour; }
    COLORREF getSubTitleColor() const { return m_subTitleColor; }
    // ALIGN_TOP, ALIGN_CENTER (default) or ALIGN_BOTTOM.
    void setIconAlign(int align) { m_iconAlign = align; }
    int getIconAlign() const { return m_iconAlign; }
    // Font heights of the own paint routine (negative: character height in pixels).
    void setTitleFontSize(int height) { m_titleFontSize = height; }
    int getTitleFontSize() const { return m_titleFontSize; }
    void setSubTitleFontSize(int height) { m_subTitleFontSize = height; }
    int getSubTitleFontSize() const { return m_subTitleFontSize; }

    // With the GUI style on and a draw object, the draw object paints; otherwise onPaint.
    void paint(GC& gc) override;
    ControlDraw* getControlDraw() const { return m_draw.get(); }
    void renderState(std::vector<CString>& words) const override;
    void renderDetails(std::vector<CString>& lines) const override;

protected:
    // The banner's own paint routine: system colours, the etched separator, the optional text
    // colours and the font size settings.
    virtual void onPaint(GC& gc);
    // The draw object for the GUI style; the default draws like onPaint in the style's colours.
    virtual std::unique_ptr<ControlDraw> createControlDraw();

private:
    CString m_title;
    CString m_subTitle;
    HICON m_icon = 0;
    HICON m_backgroundImage = 0;
    bool m_titleMultiLine = false;
    bool m_subTitleMultiLine = false;
    COLORREF m_titleColor = 0;
    COLORREF m_subTitleColor = 0;
    int m_iconAlign = ALIGN_CENTER;
    int m_titleFontSize = -12;
    int m_subTitleFontSize = -12;
    std::unique_ptr<ControlDraw> m_draw;
};

} // namespace rcp::swt::widgets
