/*
 * Wraps the paging by moving all pages four widths, 4 * 472 = 1888, and renumbering the current
 * one; pages 1 to 4 are left alone.
 */
#include "screens/MyPageView.h"

using namespace kestrel;

MyPageView::MyPageView() : PageView(Size(kWidth, kHeight)) {}

Ptr<MyPageView> MyPageView::create() { return Ptr<MyPageView>(new MyPageView()); }

void MyPageView::setP() {
    if (currentPage() == 0) {
        shiftPages(-4 * kWidth);
        setCurrentPage(4);
    } else if (currentPage() == 5) {
        shiftPages(4 * kWidth);
        setCurrentPage(1);
    }
}
