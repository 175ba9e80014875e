// The scene base's photo, album-strip, snapshot and info-dialog operations. These bodies keep the
// frame buildable and inert (no photo layer, no dialog) until the photo module fills them in.
#include "scene/PBase.h"

void PBase::initPhotoLayer() {}
void PBase::onGetPhotoLayerBtnClicked(engine::Node*, XFTouchEvent*) {}
bool PBase::onGetPhotoLayerTouchAble(engine::Node*, XFTouchEvent*) { return false; }
bool PBase::onGetPhotoLayerWillMoveTo(engine::Node*, XFTouchEvent*) { return false; }
void PBase::onGetPhotoLayerTouchEnded(engine::Node*, XFTouchEvent*) {}
void PBase::onGetPhotoLayerBackNextClicked(engine::Node*, XFTouchEvent*) {}
void PBase::onPhotoLayerItemCloseClicked(engine::Node*, XFTouchEvent*) {}
void PBase::onPhotoLayerItemShareClicked(engine::Node*, XFTouchEvent*) {}
void PBase::onPhotoLayerItemSaveClicked(engine::Node*, XFTouchEvent*) {}
std::string PBase::getImageCachesName() { return ""; }
std::string PBase::getCaptureModeName() { return ""; }
void PBase::showShowSnapshot(const char*) {}
void PBase::showSnapshot(const char*) {}
void PBase::onSnapshotClick(engine::Node*, XFTouchEvent*) {}
void PBase::onSnapshotBefore() {}
void PBase::onSnapshotAfter() {}
void PBase::onSnapshotClosed() {}
void PBase::showInfoDialog() {}
void PBase::onClickPhotoButton(engine::Node*, XFTouchEvent*) {}
void PBase::onGetPhotoBtnClicked(engine::Node*, XFTouchEvent*) {}
