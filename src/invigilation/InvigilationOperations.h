#pragma once
// The invigilation window's operations, one per event. They read the exam name from the main
// window at the moment they run and keep nothing of their own: every value comes from and goes
// to the exam's set.ini (sections "监考设置" and "考场地点").
namespace quarnel {

class InvigilationDialog;

// Window created: offers the exam's classes not yet used as locations, copies the room list.
void InitialiseInvigilation(InvigilationDialog& dialog);
// 列表框1 item selected: shows the room's invigilators, classes and location.
void SelectInvigilationRoom(InvigilationDialog& dialog);
// 按钮2: stores the invigilators and, when given, the location of the selected room.
void SetInvigilation(InvigilationDialog& dialog);
// 按钮1: empties the selected room's invigilators and, when shown, its location.
void ClearInvigilation(InvigilationDialog& dialog);
// 按钮3: after a Yes, removes every room's invigilators and locations.
void ClearAllInvigilation(InvigilationDialog& dialog);

}  // namespace quarnel
