// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands: each maps its operands to the same exam operation the window calls and
// reports what the window would show. Each returns the process's exit status.
#include "cli/Invocation.h"

namespace quarnel::cli {

int SaveTemplate(const Invocation& call);  // template FILE
int Import(const Invocation& call);        // import EXAM ROSTER
int SetRooms(const Invocation& call);      // rooms EXAM N
int Assign(const Invocation& call);        // assign EXAM ROOM CLASS A B
int Clear(const Invocation& call);         // clear EXAM ROOM
// invigilate EXAM ROOM LOCATION NAMES | invigilate EXAM ROOM LOCATION --location-only
int Invigilate(const Invocation& call);
// auto EXAM --per-room N [--single] [--grades 一,二] [--dry-run]
int AutoAllocate(const Invocation& call);
int UndoAutoAllocate(const Invocation& call);  // undo-auto EXAM
// numbers EXAM [--pattern P] [--replace] [--year YY] [--dry-run]
int MakeNumbers(const Invocation& call);
int Labels(const Invocation& call);  // labels EXAM FILE [--yes]
int Export(const Invocation& call);  // export EXAM FILE
// pack EXAM FILE [--forms 分布表,...] [--columns C] [--rows R] [--by-column] [--yes]
int Pack(const Invocation& call);
int Status(const Invocation& call);  // status EXAM
// student EXAM add CLASS NAME [--exam-number N] [--seat S] | edit CLASS POSITION [--name ...]
// [--seat ...] [--exam-number ...] | withdraw CLASS POSITION | restore CLASS POSITION
int Student(const Invocation& call);
// student list EXAM CLASS: the class's students with the positions the above take
int ListStudents(const Invocation& call);
int ListExams(const Invocation& call);   // exams
int RemoveExam(const Invocation& call);  // remove-exam EXAM --yes
// check EXAM: the warnings before printing on standard output, exit status 1 when there are any
int Check(const Invocation& call);

// The invigilation schedule.
int SessionsTemplate(const Invocation& call);  // sessions-template EXAM FILE
int ImportSessions(const Invocation& call);    // sessions EXAM FILE
int TeachersTemplate(const Invocation& call);  // teachers-template FILE
int ImportTeachers(const Invocation& call);    // teachers EXAM FILE [--allow-unknown]
// duty-auto EXAM [--per-room 1|2] [--no-class-rule] [--no-subject-rule] [--dry-run]
// [--allow-missing]
int RotaAuto(const Invocation& call);
int RotaSet(const Invocation& call);     // duty-set EXAM SESSION ROOM NAME[,NAME] [--force]
int RotaClear(const Invocation& call);   // duty-clear EXAM SESSION ROOM
int RotaLock(const Invocation& call);    // duty-lock EXAM SESSION ROOM
int RotaUnlock(const Invocation& call);  // duty-unlock EXAM SESSION ROOM
int RotaUndo(const Invocation& call);    // duty-undo EXAM
int RotaStatus(const Invocation& call);  // duty-status EXAM [--json]
int RotaExport(const Invocation& call);  // duty-export EXAM FILE

}  // namespace quarnel::cli
