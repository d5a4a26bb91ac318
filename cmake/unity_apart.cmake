# Sources that compile apart from the unity batches (cmake/K5.cmake), until
# a rename lets them join one (one function family a file still holds):
# take a source off the list then. Each either defines at file scope (in an
# anonymous namespace or static) a name that an earlier source of its target
# defines too, or uses one that such a name or a file-scope using-directive
# would shadow; or defines at file scope a function whose name an earlier
# source of its target defines too, which in one batch would be an overload
# chosen silently (a test that built its network with another source's
# link() helper failed so). The comment gives the first such name.
set(K5_UNITY_APART
  # backend
  backend/bench/rtm_bench.cpp  # fullTrack
  backend/tests/mtf_test.cpp  # word() as in backend/tests/bkm_block_test.cpp
  backend/tests/nmea_tasks_test.cpp  # kGga
  backend/tests/rtm_track_test.cpp  # kY
  # chart
  chart/bench/feature_bench.cpp  # kMaps
  chart/bench/plot_bench.cpp  # kSide
  chart/bench/search_bench.cpp  # kSide
  chart/plot/tests/plot_rules_test.cpp  # kNav
  chart/tests/attribute_test.cpp  # kPoint
  chart/tests/cdt_draw_test.cpp  # ChartViewDraw_ARequestIsAnsweredThenEveryStageRunsInOrder_Te
  chart/tests/dam_neighbours.cpp  # kNoTable
  chart/tests/drch_neighbours.cpp  # kNoTable
  chart/tests/drch_photo_test.cpp  # DrawPhotos_APhotoIsDrawnOverItsPartOfTheView_Test
  chart/tests/drch_task_test.cpp  # DrawTask_DrawAllPublishesEachStageThenTheFinishedPicture_Tes
  chart/tests/feature_test.cpp  # kArea
  chart/tests/photo_index_test.cpp  # kView
  chart/tests/search_test.cpp  # Class
  chart/tests/search_tools_test.cpp  # kPoint
  chart/tests/selection_test.cpp  # kY0
  chart/tests/vector_test.cpp  # kAreas
  chart/xp/tests/place_test.cpp  # kXMin
  chart/xp/tests/sheets_test.cpp  # kPaper
  chart/xp/tests/store_test.cpp  # Square
  chart/xp/tests/table_sheets_test.cpp  # kPaper
  chart/xp/tests/tables_test.cpp  # keptInEnglish()
  chart/xp/tests/utils_test.cpp  # shaped()
  # editions
  editions/bench/marine_nearest_bench.cpp  # kCharts
  editions/bench/marine_portstage_bench.cpp  # kPorts
  editions/hike/wm_dailylog_hike.cpp  # area
  editions/marine/fe_gnservices.cpp  # stations() as in editions/marine/fe_bluepages_marine.cpp
  editions/marine/fe_mainmenu_edition.cpp  # kLatitude
  editions/marine/fe_portsopen.cpp  # kKeyboardY
  editions/marine/fe_routecurrentrow3.cpp  # kCodeNoValue
  editions/marine/fe_routelegswindesc.cpp  # kOutline
  editions/marine/fe_routesubmenuwindesc.cpp  # kOutline
  editions/marine/fe_setupmain_data.cpp  # kHelpY
  editions/marine/fe_setupmaindesc.cpp  # area
  editions/marine/fe_setupnavdesc.cpp  # area
  editions/marine/fe_setupnavigation_move.cpp  # kLeft
  editions/marine/fe_setupunits_move.cpp  # kRight
  editions/marine/fe_setupunits_open.cpp  # kItemWidth
  editions/marine/fe_setupunitsdesc.cpp  # kTextDistanceUnits
  editions/marine/fe_setupwindows_data.cpp  # kRows []
  editions/marine/fe_setupwindowsdesc.cpp  # kLight
  editions/marine/fe_trackactivate.cpp  # page
  editions/marine/fe_trackgenerate.cpp  # page
  editions/marine/fe_tracksubmenumove.cpp  # kUp
  editions/marine/fe_tracksubmenuwindesc.cpp  # kTextDelete
  editions/marine/fe_warningdesc.cpp  # kWhite
  editions/marine/pl_linestyle.cpp  # pl_ProcessLineData()
  editions/marine/pl_portsrvsym.cpp  # pl_DrawPortServices()
  editions/marine/pl_ruleof.cpp  # pl_PointRuleOf()
  editions/marine/pl_seabedsym.cpp  # pl_DrawNatureofSeabed()
  editions/marine/psg_detailtexts.cpp  # psg_DetailsTitle()
  editions/marine/psg_gotoselport.cpp  # kNameChars
  editions/marine/psg_pilotmsg.cpp  # kLight
  editions/marine/psg_placekind.cpp  # psg_GuidePortCode()
  editions/marine/v3d_boat.cpp  # kRed
  editions/marine/v3d_camera.cpp  # Nav3DLinkPlacement()
  editions/marine/v3d_route.cpp  # GetCurrentRoute()
  editions/marine/v3d_signs_layers.cpp  # kNavaids
  editions/marine/v3d_signs_retrieve.cpp  # RetrieveData_2d()
  editions/marine/wm_compass_firstbox.cpp  # kLeft
  editions/marine/wm_coursecell.cpp  # kTextTrue
  editions/marine/wm_tripdesc_marine.cpp  # kLeft
  editions/marine/wm_tripreset_marine.cpp  # wm_ResetTripData()
  editions/marine/wm_tripupdate_marine.cpp  # kTextLabel
  editions/marine/xp_attrval.cpp  # kPortGuideClass
  editions/marine/xp_detail.cpp  # kPortGuideClass
  editions/marine/xp_ident.cpp  # xp_IdentifyTextStringRule()
  editions/marine/xp_legend.cpp  # styleOnly()
  editions/marine/xp_srule32.cpp  # xp_single_object_rule32()
  editions/tests/chart_marine_details_test.cpp  # MarineDetails_EveryItemHasARowWithItsLabel_Test
  editions/tests/marine_pictures_test.cpp  # kWidth
  editions/tests/marine_shipcursor_test.cpp  # kShip
  editions/tests/marine_stations_test.cpp  # MarineStations_TideEntriesFollowTheHarmonicSum_Test
  # frontend
  frontend/bench/object_search_bench.cpp  # kX0
  frontend/bench/places_bench.cpp  # kCharts
  frontend/bench/ports_keystroke_bench.cpp  # kRight
  frontend/bench/psg_init_bench.cpp  # kChart
  frontend/bench/route_bench.cpp  # kPoints
  frontend/bench/spot_bench.cpp  # kPoints
  frontend/bench/tide_window_bench.cpp  # processorSeconds
  frontend/bench/track_bench.cpp  # kPoints
  frontend/core/tests/chart_view_test.cpp  # ChartViewOverlays_MapOutlinesAndTheNorthArrowOverTheChart_Te
  frontend/features/tests/file_windows_pictures_test.cpp  # ClosestTideEntry
  frontend/info/tests/battery_windows_test.cpp  # 6>
  frontend/info/tests/chart_details_test.cpp  # kFont
  frontend/info/tests/esgraph_test.cpp  # ESGraphWD
  frontend/info/tests/find_test.cpp  # WriterAttribute
  frontend/info/tests/general_info_test.cpp  # GInfoWD
  frontend/info/tests/instruments_test.cpp  # FirstCell
  frontend/info/tests/menu_test.cpp  # RowLayout
  frontend/info/tests/navdata_test.cpp  # wm_OpenTripData
  frontend/info/tests/navpages_test.cpp  # kAreaX
  frontend/info/tests/ports_test.cpp  # kUp
  frontend/info/tests/runway_test.cpp  # wm_CloseRunway
  frontend/info/tests/safety_display_test.cpp  # kOn
  frontend/info/tests/sensor_dialogs_test.cpp  # fe_UpdateCompassCalibWin
  frontend/info/tests/setup_test.cpp  # AnyPreviewShown()
  frontend/info/tests/utm_test.cpp  # eastingTolerance()
  frontend/psg/tests/psg_detail_test.cpp  # PSG3PortInfoWD
  frontend/psg/tests/psg_init_test.cpp  # Offset
  frontend/psg/tests/psg_menu_test.cpp  # psg_RIDUDAPortMoveOptEvent
  frontend/psg/tests/psg_photo_test.cpp  # Bytes
  frontend/psg/tests/psg_photowin_test.cpp  # InitializeIIToolkit
  frontend/psg/tests/psg_pilot_test.cpp  # Section
  frontend/psg/tests/psg_pilotwin_test.cpp  # kBlack
  frontend/tests/langtables_test.cpp  # Name()
  frontend/tests/sheets_test.cpp  # kGap
  frontend/tides/tests/set_date_test.cpp  # Unit
  frontend/tides/tests/tide_keys_test.cpp  # tca_ProcessLeaveTideCurrentEvent
  frontend/tides/tests/tide_window_test.cpp  # tc_DailyTidesByPortCode
  # fuzz
  fuzz/photo_seeds.cpp  # {
  fuzz/road_shapes_seeds.cpp  # Bytes
  fuzz/terrain_seeds.cpp  # Bytes
  # marine
  marine/bench/tc_port_bench.cpp  # kSlot
  marine/tests/tc_ba_tide_test.cpp  # turns
  marine/tests/tc_moon_test.cpp  # kDay
  marine/tests/tc_secondary_test.cpp  # gRatios [512]
  marine/tests/tc_sun_moon_test.cpp  # secondsOf() as in marine/tests/tc_ba_stream_test.cpp
  marine/tests/tide_reference.cpp  # loadStations() as in marine/tests/tc_harmonic_height_test.cpp
  # programs
  programs/tests/road_start_test.cpp  # sentence
  # road
  road/core/controller/tests/controller_fakes.cpp  # kResult
  road/core/controller/tests/key_handlers_test.cpp  # kHandled
  road/core/controller/tests/simulation_and_queries_test.cpp  # kHandled
  road/core/controller/tests/views_and_keys_test.cpp  # kHandled
  road/core/tests/core_neighbours.cpp  # wake_gui_thread()
  road/core/tests/log_position_neighbours.cpp  # ConvertGpsPosition()
  road/datamodel/bench/poi_bench.cpp  # kBlock
  road/datamodel/tests/map_signs_test.cpp  # Pois() as in road/datamodel/tests/datamodel_map.cpp
  road/datamodel/tests/poi_info_test.cpp  # Poi>& {anonymous}::Pois
  road/datamodel/tests/position_names_test.cpp  # Point() as in road/datamodel/tests/cursor_selection_test.cpp
  road/gui/RevisionSplash.cpp  # kVersionFile
  road/gui/tests/bars/search_frames_test.cpp  # kFace
  road/gui/tests/cursor/cursor_test.cpp  # CursorTest_DrawingTwiceAtThePointGivesThePictureBackByteForB
  road/gui/tests/dialogs/goto_address_calls.cpp  # recorded
  road/gui/tests/dialogs/goto_calls.cpp  # recorded
  road/gui/tests/dialogs/goto_categories_calls.cpp  # wm_PoiCategoriesOpen()
  road/gui/tests/dialogs/goto_menu_test.cpp  # kDone
  road/gui/tests/dialogs/popup_menu_test.cpp  # kDone
  road/gui/tests/dialogs/small_windows_test.cpp  # kDone
  road/gui/tests/dialogs/use_as_menu_test.cpp  # kDone
  road/gui/tests/dialogs/via_point_test.cpp  # kDone
  road/gui/tests/gui_calls.cpp  # calls
  road/gui/tests/guidance/instrument_calls.cpp  # calls
  road/gui/tests/guidance/path_test.cpp  # kTimeArea
  road/gui/tests/guidance/schematic_test.cpp  # kIconArea
  road/gui/tests/instruments/auto_log_test.cpp  # kUp
  road/gui/tests/instruments/barometer_test.cpp  # Record() as in road/gui/tests/instruments/compass_test.cpp
  road/gui/tests/instruments/calibration_test.cpp  # kEnter
  road/gui/tests/lists/favourite_name_test.cpp  # kDone
  road/gui/tests/lists/list_calls.cpp  # calls
  road/gui/tests/lists/marker_panel_test.cpp  # kMarkers
  road/gui/tests/portguide/photo_test.cpp  # kDone
  road/gui/tests/portguide/pilot_book_test.cpp  # kDone
  road/gui/tests/progress_popup_test.cpp  # kAreaX
  road/gui/tests/search/entry_flow_test.cpp  # kDone
  road/gui/tests/setup/battery_saving_test.cpp  # kSetupFile
  road/gui/tests/setup/car_pages_test.cpp  # kSetupFile
  road/gui/tests/setup/display_page_test.cpp  # kSetupFile
  road/gui/tests/setup/info_windows_test.cpp  # kSetupFile
  road/gui/tests/setup/level_window_test.cpp  # kSetupFile
  road/gui/tests/setup/local_time_test.cpp  # kSetupFile
  road/gui/tests/setup/map_layers_page_test.cpp  # kSetupFile
  road/gui/tests/setup/operating_mode_test.cpp  # kNavy
  road/gui/tests/setup/other_settings_test.cpp  # kSetupFile
  road/gui/tests/setup/power_key_test.cpp  # kFailure
  road/gui/tests/setup/route_options_test.cpp  # kSetupFile
  road/gui/tests/setup/setup_calls.cpp  # record
  road/gui/tests/setup/three_dim_options_test.cpp  # kSetupFile
  road/gui/tests/setup/units_page_test.cpp  # kSetupFile
  road/gui/tests/subviews/nearest_poi_test.cpp  # Area
  road/gui/tests/thread_calls.cpp  # wake_gui_thread()
  road/mapreader/bench/theme_bench.cpp  # kBlock
  road/mapreader/tests/map_cell_test.cpp  # >::push_back
  road/mapreader/tests/map_search_test.cpp  # shapeblob::Part&
  road/navigator/CObjectInfo.cpp  # kLargestSearch
  road/navigator/CPoiList.cpp  # kSharedUseCase
  road/navigator/tests/deviator/deviation_test.cpp  # operator==
  road/navigator/tests/deviator/reroute_points_test.cpp  # operator==
  road/navigator/tests/deviator/stitched_reroute_test.cpp  # operator==
  road/navigator/tests/trip_summary_test.cpp  # TestClock
  road/render/tests/datamodel_calls.cpp  # controller_getRoadNetworkID()
  road/render/tests/map_screen_calls.cpp  # kSuccess
  road/render/tests/map_view_fake.cpp  # kSuccess
  road/render/tests/vehicle_test.cpp  # kGrey
  road/router/tests/route_engine_test.cpp  # link() as in road/router/tests/network_roundtrip_test.cpp
  road/router/tests/router_lib_test.cpp  # shapeCallback
  road/router/tests/way_network_test.cpp  # kConfigured [10]
  # terrain
  terrain/bench/dam_lib_bench.cpp  # kCalls
  terrain/bench/photo_bench.cpp  # folder
  terrain/bench/tre_bench.cpp  # kWidth
  terrain/dam/tests/texture_test.cpp  # MeanDifference() as in terrain/dam/tests/codec_test.cpp
  terrain/dam/tests/tree_test.cpp  # std::string&
  terrain/image/tests/jp2_test.cpp  # Picture::Picture
  terrain/image/tests/jpeg_test.cpp  # imagewriter::Aerial
  terrain/image/tests/reference_test.cpp  # kBackground
  terrain/image/tests/tpg_test.cpp  # imagewriter::Aerial
  terrain/view3d/tests/run3d_harness_test.cpp  # run3d_test::kBase
  terrain/view3d/tests/world_test.cpp  # Channel
  # tools
  tools/roadmapwriter/tests/roadmapwriter_test.cpp  # le32
  # ui
  ui/bench/toolkit_bench.cpp  # Screen
  ui/tests/border_test.cpp  # kYellow
  ui/tests/choicelist_test.cpp  # kBack
  ui/tests/display_demo_test.cpp  # kPanel
  ui/tests/line_test.cpp  # kInk
  ui/tests/lists_demo_test.cpp  # kPanel
  ui/tests/menulist_test.cpp  # kBack
  ui/tests/range_menu_demo_test.cpp  # kNavy
  ui/tests/reference_test.cpp  # kSea
  ui/tests/text_test.cpp  # kBack
  ui/tests/textarea_test.cpp  # kFill
  ui/tests/textfield_test.cpp  # kNavy
  ui/tests/textlist_test.cpp  # kFont
  ui/tests/updfield_test.cpp  # Integers()
  ui/tests/window_test.cpp  # Text
)
