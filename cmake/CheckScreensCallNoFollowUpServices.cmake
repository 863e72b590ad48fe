# Fails when a file under Views reaches the reminder, search, donation or widget-reload service
# itself: a save's follow-ups run from the store's notice, and the program hands the screens and
# the shell whatever else they need of those services. The notification manager's types and
# its functions that read no state stay usable; holding or fetching the manager does not.
# Usage: cmake -DSOURCE_DIR=<src> -P CheckScreensCallNoFollowUpServices.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)

set(services "NotificationManager[ \t]*(::[ \t]*shared[^A-Za-z0-9_]|[&*])|SpotlightManager|FinanceIntentDonationManager|WidgetCenter")
# Only code: nothing after a line comment's slashes counts.
set(regex "^([^/]|/[^/])*/?(${services})")
set(offenders)
cofrelo_scan_folder("${SOURCE_DIR}/Views" "*.h;*.cpp" "NotificationManager|SpotlightManager|FinanceIntentDonationManager|WidgetCenter"
  "${regex}" "")
cofrelo_fail_on_offenders("use(s) of a follow-up service from the screens (the program's wiring hands them in)" ${offenders})
