// Independent check of our layout-record streams against .NET's own BinaryFormatter (mono):
// writes reference streams, reads ours, and times both directions for the benchmark.
//   write DIR          one .bin stream and one .json record per case
//   read FILE          FILE holds record text (Base64) or a raw stream; prints the record as JSON
//   time FILE N        FILE holds record text; prints "encode_us=E decode_us=D" (medians of N)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class BuildingSerializable {
    public int buildingType;
    public double lifetime;
    public int x;
    public int y;
}

[Serializable]
public class NewPlayerData {
    public List<BuildingSerializable> buildingsSerializable;
    public int[] unlockedTechs;
    public int[] unlockedAreas;
    public int[,] obstaclesPositions;
}

namespace Legacy {
    // Another shape of the same record: other names, member order, an extra member, the
    // building as a value type (stored inline) and the list with spare capacity.
    [Serializable]
    public struct Building {
        public double lifetime;
        public int y;
        public int x;
        public int buildingType;
    }

    [Serializable]
    public class SaveRecord {
        public string note;
        public int[,] obstaclesPositions;
        public int[] unlockedAreas;
        public string noteAgain;
        public List<Building> buildingsSerializable;
        public int[] unlockedTechs;
    }
}

// Streams name the assembly that wrote them; resolve our two record classes whatever it was.
sealed class RecordBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName.StartsWith("System.Collections.Generic.List`1[[") && typeName.Contains("BuildingSerializable"))
            return typeof(List<BuildingSerializable>);
        string shortName = typeName.Substring(typeName.LastIndexOf('.') + 1);
        if (shortName == "BuildingSerializable") return typeof(BuildingSerializable);
        if (shortName == "NewPlayerData") return typeof(NewPlayerData);
        return Type.GetType(typeName + ", " + assemblyName, true);
    }
}

static class NrbfCheck {
    const int Grid = 120;

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "write") return Write(args[1]);
            if (args.Length == 2 && args[0] == "read") return Read(args[1]);
            if (args.Length == 3 && args[0] == "time") return Time(args[1], int.Parse(args[2]));
        } catch (Exception e) {
            Console.Error.WriteLine("nrbf-check: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: nrbf-check write DIR | read FILE | time FILE N");
        return 2;
    }

    // ---- cases -------------------------------------------------------------------------

    static NewPlayerData Make(int buildings, int techs, bool grid, int seed) {
        var rng = new Random(seed);
        var d = new NewPlayerData();
        d.buildingsSerializable = new List<BuildingSerializable>(buildings);  // capacity = count
        for (int i = 0; i < buildings; i++) {
            d.buildingsSerializable.Add(new BuildingSerializable {
                buildingType = rng.Next(0, 34),
                lifetime = rng.Next(0, 400000) / 4.0,
                x = rng.Next(-60, 60),
                y = rng.Next(-60, 60)});
        }
        d.unlockedTechs = new int[techs];
        for (int i = 0; i < techs; i++) d.unlockedTechs[i] = rng.Next(0, 3) - 1;
        d.unlockedAreas = new int[9];
        for (int i = 0; i < 9; i++) d.unlockedAreas[i] = rng.Next(0, 2);
        if (grid) {
            d.obstaclesPositions = new int[Grid, Grid];
            for (int i = 0; i < Grid; i++)
                for (int j = 0; j < Grid; j++) d.obstaclesPositions[i, j] = rng.Next(0, 5) - 1;
        }
        return d;
    }

    static Legacy.SaveRecord MakeLegacy() {
        var source = Make(5, 31, true, 7);
        var r = new Legacy.SaveRecord();
        r.note = "saved by an older build";
        r.noteAgain = r.note;  // the second one is a reference to the first string
        r.buildingsSerializable = new List<Legacy.Building>();  // grows to capacity 8: nulls at the end
        foreach (var b in source.buildingsSerializable)
            r.buildingsSerializable.Add(new Legacy.Building {
                buildingType = b.buildingType, lifetime = b.lifetime, x = b.x, y = b.y});
        r.unlockedTechs = source.unlockedTechs;
        r.unlockedAreas = source.unlockedAreas;
        r.obstaclesPositions = source.obstaclesPositions;
        return r;
    }

    static NewPlayerData SpareCapacity() {
        var d = Make(5, 42, true, 11);
        var grown = new List<BuildingSerializable>();  // built by Add: capacity 8, 3 empty slots
        foreach (var b in d.buildingsSerializable) grown.Add(b);
        d.buildingsSerializable = grown;
        return d;
    }

    static int Write(string dir) {
        Directory.CreateDirectory(dir);
        var cases = new Dictionary<string, NewPlayerData> {
            {"empty", Make(0, 42, true, 1)},
            {"typical", Make(12, 42, true, 2)},
            {"null-grid-techs27", Make(3, 27, false, 3)},
            {"techs31", Make(4, 31, true, 4)},
            {"techs32", Make(4, 32, true, 5)},
            {"big", Make(3000, 42, true, 6)},
            {"spare-capacity", SpareCapacity()},
        };
        foreach (var c in cases) {
            File.WriteAllBytes(Path.Combine(dir, c.Key + ".bin"), Serialize(c.Value));
            File.WriteAllText(Path.Combine(dir, c.Key + ".json"), Json(c.Value));
        }
        var legacy = MakeLegacy();
        File.WriteAllBytes(Path.Combine(dir, "legacy-shape.bin"), Serialize(legacy));
        var asRecord = new NewPlayerData {
            unlockedTechs = legacy.unlockedTechs, unlockedAreas = legacy.unlockedAreas,
            obstaclesPositions = legacy.obstaclesPositions,
            buildingsSerializable = new List<BuildingSerializable>()};
        foreach (var b in legacy.buildingsSerializable)
            asRecord.buildingsSerializable.Add(new BuildingSerializable {
                buildingType = b.buildingType, lifetime = b.lifetime, x = b.x, y = b.y});
        File.WriteAllText(Path.Combine(dir, "legacy-shape.json"), Json(asRecord));
        return 0;
    }

    // ---- reading and timing ------------------------------------------------------------

    static byte[] Serialize(object o) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, o);
        return stream.ToArray();
    }

    static NewPlayerData Deserialize(byte[] bytes) {
        var formatter = new BinaryFormatter { Binder = new RecordBinder() };
        object o = formatter.Deserialize(new MemoryStream(bytes));
        var record = o as NewPlayerData;
        if (record == null) throw new InvalidDataException("the stream holds " + (o == null ? "null" : o.GetType().FullName));
        return record;
    }

    static byte[] StreamOf(string file) {
        byte[] bytes = File.ReadAllBytes(file);
        if (bytes.Length > 0 && bytes[0] == 0) return bytes;  // a raw stream begins with its header record
        return Convert.FromBase64String(Encoding.ASCII.GetString(bytes).Trim());
    }

    static int Read(string file) {
        Console.Out.Write(Json(Deserialize(StreamOf(file))));
        return 0;
    }

    static int Time(string file, int n) {
        byte[] stream = StreamOf(file);
        NewPlayerData record = Deserialize(stream);
        string text = Convert.ToBase64String(stream);
        var encode = new List<double>();
        var decode = new List<double>();
        for (int i = 0; i < n + 3; i++) {  // the first runs warm the JIT up
            var watch = Stopwatch.StartNew();
            Convert.ToBase64String(Serialize(record));
            double e = watch.Elapsed.TotalMilliseconds * 1000;
            watch.Restart();
            Deserialize(Convert.FromBase64String(text));
            double d = watch.Elapsed.TotalMilliseconds * 1000;
            if (i >= 3) { encode.Add(e); decode.Add(d); }
        }
        Console.Out.WriteLine(string.Format(CultureInfo.InvariantCulture, "encode_us={0:F1} decode_us={1:F1}",
                                            Median(encode), Median(decode)));
        return 0;
    }

    static double Median(List<double> values) {
        values.Sort();
        return values[values.Count / 2];
    }

    // ---- JSON, in the layout `voltmere save record decode` prints --------------------------

    static string Json(NewPlayerData d) {
        var s = new StringBuilder("{\"buildingsSerializable\":[");
        for (int i = 0; i < d.buildingsSerializable.Count; i++) {
            var b = d.buildingsSerializable[i];
            if (i > 0) s.Append(',');
            s.Append("{\"buildingType\":").Append(b.buildingType)
             .Append(",\"lifetime\":").Append(b.lifetime.ToString("R", CultureInfo.InvariantCulture))
             .Append(",\"x\":").Append(b.x).Append(",\"y\":").Append(b.y).Append('}');
        }
        s.Append("],\"unlockedTechs\":").Append(Ints(d.unlockedTechs));
        s.Append(",\"unlockedAreas\":").Append(Ints(d.unlockedAreas));
        s.Append(",\"obstaclesPositions\":");
        if (d.obstaclesPositions == null) {
            s.Append("null");
        } else {
            s.Append('[');
            for (int i = 0; i < d.obstaclesPositions.GetLength(0); i++) {
                if (i > 0) s.Append(',');
                var row = new int[d.obstaclesPositions.GetLength(1)];
                for (int j = 0; j < row.Length; j++) row[j] = d.obstaclesPositions[i, j];
                s.Append(Ints(row));
            }
            s.Append(']');
        }
        return s.Append("}\n").ToString();
    }

    static string Ints(int[] values) {
        return "[" + string.Join(",", Array.ConvertAll(values, v => v.ToString(CultureInfo.InvariantCulture))) + "]";
    }
}
