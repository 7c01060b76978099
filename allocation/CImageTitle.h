// The banner of the apportioning dialogs: icon, bold title and subtitle over the background.
#pragma once

#include "vendrel/swt/ControlDraw.h"
#include "vendrel/swt/widgets/ImageTitle.h"

class CImageTitle : public rcp::swt::widgets::ImageTitle {
public:
    CImageTitle(rcp::swt::widgets::Composite* parent, int style);
    ~CImageTitle() override;

    // A multi-line subtitle keeps LF only: every CR LF becomes LF.
    void setSubTitle(const CString& subTitle) override;

    // Draws in the GUI style's colours with the default GUI font at 13 pixels.
    class MyImageTitleDraw : public rcp::swt::ControlDraw {
    public:
        void draw(rcp::swt::GC& gc, rcp::swt::widgets::Control& control) override;
    };

protected:
    // Without the GUI style: system colours, an etched separator, the banner's own text colours
    // and font sizes, multi-line texts line by line.
    void onPaint(rcp::swt::GC& gc) override;
    std::unique_ptr<rcp::swt::ControlDraw> createControlDraw() override;
};
