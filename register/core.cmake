# Window-free parts of the register: columns, periods, clipboard forms, edit planning, navigation,
# find and extraction. The command-line tool needs them too, so they are added once.
include_guard(GLOBAL)
target_sources(pennyfold_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegColumns.h ${CMAKE_CURRENT_LIST_DIR}/RegColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegPeriod.h ${CMAKE_CURRENT_LIST_DIR}/RegPeriod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegClipData.h
  ${CMAKE_CURRENT_LIST_DIR}/RegClipboard.h ${CMAKE_CURRENT_LIST_DIR}/RegClipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegPasteBuffer.h ${CMAKE_CURRENT_LIST_DIR}/RegPasteBuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegEdit.h ${CMAKE_CURRENT_LIST_DIR}/RegEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecEditEntry.h ${CMAKE_CURRENT_LIST_DIR}/RecEditEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecEditLoop.h ${CMAKE_CURRENT_LIST_DIR}/RecEditLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DescMatcher.h ${CMAKE_CURRENT_LIST_DIR}/DescMatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegRefusal.h ${CMAKE_CURRENT_LIST_DIR}/RegRefusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegWindowPlan.h ${CMAKE_CURRENT_LIST_DIR}/RegWindowPlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegPrintLayout.h ${CMAKE_CURRENT_LIST_DIR}/RegPrintLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegNavigator.h ${CMAKE_CURRENT_LIST_DIR}/RegNavigator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickCriteria.h ${CMAKE_CURRENT_LIST_DIR}/PickCriteria.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickHistory.h ${CMAKE_CURRENT_LIST_DIR}/PickHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegFinder.h ${CMAKE_CURRENT_LIST_DIR}/RegFinder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceList.h ${CMAKE_CURRENT_LIST_DIR}/BalanceList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickResult.h ${CMAKE_CURRENT_LIST_DIR}/PickResult.cpp
)
