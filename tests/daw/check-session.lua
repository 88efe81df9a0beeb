-- Second process: reloads the saved session, finds Korvid in both formats with the edited values,
-- and saves it again as the snapshot "reloaded" so the plug-in state can be compared on disk.
-- Usage: ardour7-lua check-session.lua <session folder> <session name>

package.path = debug.getinfo (1, "S").source:match ("^@(.*/)") .. "?.lua;" .. package.path
local korvid = require ("korvid")
local folder, name = arg[1], arg[2]

korvid.start_engine ()
local session = load_session (folder, name)
korvid.check (session, "cannot load the session")

-- Let the plug-ins run and report their restored values to Ardour.
sleep (1)
local track = session:route_by_name (korvid.track)
korvid.check (not track:isnil (), "the track is gone")

for _, format in ipairs (korvid.formats) do
    local proc = korvid.plugin_of_type (track, format.type)
    korvid.check (proc ~= nil, "Korvid " .. format.name .. " is gone from the track")
    for _, edit in ipairs (korvid.edits) do
        local control = korvid.control (proc, edit.label)
        if format.ardour_shows_values then
            local expected = korvid.host_value (control, edit)
            local value = control:get_value ()
            korvid.check (math.abs (value - expected) < 1e-3, string.format ("%s: %s is %s, saved %s",
                          format.name, edit.label, tostring (value), tostring (expected)))
        end
    end
    print ("found Korvid " .. format.name .. (format.ardour_shows_values and " with its values" or ""))
end

sleep (1)
session:save_state ("reloaded", false, false, false, false, false)
close_session ()
print ("saved again")
