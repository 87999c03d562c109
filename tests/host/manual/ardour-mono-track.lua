-- A mono track in Ardour through each VST3 below: the dummy backend's sine into the track's one
-- input, the plug-in's two outputs recorded on a stereo track for 3 s, plus a reference track of
-- the input. Run by ardour-mono-track.sh beside this file (ZARQ_SESSION_DIR: a folder that does not
-- exist yet). Ardour finds only the plug-ins its index lists: the shell script scans them first.
local function classId(code) -- the bundles' VST3 class ids: a fixed prefix, "Zarq" and the code
  local hex = "ABCDEF019182FAEB"
  for c in ("Zarq" .. code):gmatch(".") do hex = hex .. string.format("%02X", c:byte()) end
  return hex
end
local specs = { -- track name, four-character code
  {"TolvaneStereo", "ZTos"}, {"Vantrel", "VanS"}, {"Kaleida", "ZQKL"}, {"VantrelMono", "VanM"}, {"Stilmo", "ZQSm"},
  {"VantrelStereo", "ZQVS"}, {"Rastrel", "Vrek"},
}
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
backend:set_device_name("Sine Wave"); backend:set_sample_rate(48000); backend:set_buffer_size(256)
AudioEngine:start(false)
local s = create_session(os.getenv("ZARQ_SESSION_DIR"), "mono", 48000)
local ref = s:new_audio_track(1, 1, nil, 1, "Ref", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false):front()
ref:input():audio(0):connect("system:capture_1")
ref:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
for _, sp in ipairs(specs) do
  local t = s:new_audio_track(1, 2, nil, 1, sp[1], ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false):front()
  t:input():audio(0):connect("system:capture_1")
  t:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  local rec = s:new_audio_track(2, 2, nil, 1, sp[1] .. "out", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false):front()
  for c = 0, 1 do t:output():audio(c):disconnect_all(); rec:input():audio(c):connect(t:output():audio(c):name()) end
  rec:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
  local proc = ARDOUR.LuaAPI.new_plugin(s, classId(sp[2]), ARDOUR.PluginType.VST3, "")
  if proc:isnil() then
    print(string.format("MISSING %s (%s): not in Ardour's plug-in index", sp[1], sp[2]))
  else
    local rc = t:add_processor_by_index(proc, -1, nil, true)
    local pi = proc:to_insert()
    print(string.format("LAYOUT %-14s rc=%d in %d -> out %d", sp[1], rc, pi:input_streams():n_audio(), pi:output_streams():n_audio()))
  end
end
sleep(1)
s:maybe_enable_record(false)
s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
sleep(3)
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
sleep(1)
s:disable_record(false, true)
s:save_state("", false, false, false, false, false)
close_session()
