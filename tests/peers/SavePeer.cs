// The save files' real peer: the platform's binary formatter with classes of the same names and
// members as the game's save payloads. It writes a payload described by a text dump into a save
// file (plain or in the encrypted stream format) and dumps a save file the game wrote, so the
// tests can compare the two sides field by field. Compiled as RunningBack.exe so that its
// library name is the one the game writes.
//
//   mono RunningBack.exe write <payload> <dump.txt> <file> [--key BASE64] [--rename OLD=NEW]
//   mono RunningBack.exe read <payload> <file> <dump.txt> [--key BASE64]
//   mono RunningBack.exe bench <payload> <file> <iterations> [--key BASE64]
//
// Dump lines are "member=value" in member order: integers in decimal, truth values as true and
// false, floats as the 8 hex digits of their bits, strings percent-encoded, "~" for null, arrays
// and lists as [a,b], Point3 values as "x y z", dictionaries as {key:value,...}.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Security.Cryptography;
using System.Text;

[assembly: AssemblyVersion("0.0.0.0")]

[Serializable]
public struct Point3 { public int x, y, z; }

[Serializable]
public class cSerializableDictionary<K, V> : Dictionary<K, V> {
    public List<K> keys = new List<K>();
    public List<V> values = new List<V>();
    public cSerializableDictionary() {}
    protected cSerializableDictionary(SerializationInfo info, StreamingContext context) : base(info, context) {}
}

namespace Varnel.SaveData {
    public class cSaveDataComponent {
        [Serializable] public class cSaveData {}
    }

    public class cSaveDataComponent_Achievements : cSaveDataComponent {
        [Serializable] public class cSaveDataAchievements : cSaveData {
            public float[] m_AchievementProgressData;
        }
    }

    public class cSaveDataComponent_Scores : cSaveDataComponent {
        [Serializable] public class cSaveDataScores : cSaveData {
            public List<int> m_Scores;
            public int m_HighestLevel;
        }
    }
}

public class cSaveDataComponent_VurnStore : Varnel.SaveData.cSaveDataComponent {
    [Serializable] public class cVurnStoreStrInt : cSerializableDictionary<string, int> {
        public cVurnStoreStrInt() {}
        protected cVurnStoreStrInt(SerializationInfo info, StreamingContext context) : base(info, context) {}
    }
    [Serializable] public class cVurnStoreStrStr : cSerializableDictionary<string, string> {
        public cVurnStoreStrStr() {}
        protected cVurnStoreStrStr(SerializationInfo info, StreamingContext context) : base(info, context) {}
    }
    [Serializable] public class cSaveDataVurnStore : cSaveData {
        public cVurnStoreStrInt m_VurnStoreInventory;
        public cVurnStoreStrInt m_VurnStoreUpgrades;
        public cVurnStoreStrInt m_VurnStoreCurrencies;
        public cVurnStoreStrStr m_VurnStoreCategories;
        public List<string> m_VurnStorePendingPurchases;
    }
}

public class cSaveDataComponent_Player : Varnel.SaveData.cSaveDataComponent {
    [Serializable] public class cSaveDataPlayer : cSaveData {
        public bool[] m_PlayerSettings;
        public int m_HighScore;
        public int m_nAccumulatedScore;
        public int m_nAccumulatedSpins;
        public bool m_bFTUERunsComplete;
        public bool m_bDailyChallengeFTUEComplete;
        public bool m_bEquipCharacterFTUEComplete;
        public int m_LastFreeGiftGiven;
        public int m_LastFreeGiftIndex;
        public int m_FreeGiftsRecieved;
        public int m_nDailyChallenge_ExpireYear;
        public int m_nDailyChallenge_ExpireMonth;
        public int m_nDailyChallenge_ExpireDay;
        public int m_nDailyChallenge_ExpireHour;
        public int m_nDailyChallenge_ExpireMinute;
        public int m_nDailyChallenge_ExpireSecond;
        public Point3[] m_DailyChallenges;
        public bool m_DailyChallengesRewardCollected;
        public int m_nGamesSinceLastCharacterUnlock;
    }
}

public class cSaveDataComponent_Stats : Varnel.SaveData.cSaveDataComponent {
    [Serializable] public class cSaveDataStats : cSaveData {
        public float[] m_TempStats;
        public float[] m_PreviousTempStats;
        public int m_nSessionCount;
        public int m_nNumberOfCompletedRuns;
        public float[] m_SaveStats;
        public int m_nFreeGemsCoreLoopsLeft;
        public int m_nFreeGemsCoreLoopsTarget;
        public int m_nInterstitialCoreLoops;
    }
}

// Writes chosen classes under other names, to make files that hold classes the game lacks.
class RenamingBinder : SerializationBinder {
    readonly Dictionary<string, string> renames;
    public RenamingBinder(Dictionary<string, string> renames) { this.renames = renames; }
    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        assemblyName = null;
        string name = type.FullName;
        typeName = renames.ContainsKey(name) ? renames[name] : null;
    }
    public override Type BindToType(string assemblyName, string typeName) { return null; }
}

static class Dump {
    const BindingFlags Fields = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly;

    public static string Write(object payload) {
        var sb = new StringBuilder();
        foreach (FieldInfo f in payload.GetType().GetFields(Fields)) {
            sb.Append(f.Name).Append('=').Append(Format(f.GetValue(payload))).Append('\n');
        }
        return sb.ToString();
    }

    public static object Parse(Type type, string text) {
        object payload = Activator.CreateInstance(type);
        foreach (string line in text.Split('\n')) {
            if (line.Length == 0) continue;
            int eq = line.IndexOf('=');
            FieldInfo f = type.GetField(line.Substring(0, eq), Fields);
            if (f == null) throw new Exception("no member " + line.Substring(0, eq));
            f.SetValue(payload, ParseValue(f.FieldType, line.Substring(eq + 1)));
        }
        return payload;
    }

    static string Format(object v) {
        if (v == null) return "~";
        if (v is int) return ((int)v).ToString();
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is float) return BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
        if (v is string) return Escape((string)v);
        if (v is Point3) { var p = (Point3)v; return p.x + " " + p.y + " " + p.z; }
        if (v is IDictionary) {
            var parts = new List<string>();
            foreach (DictionaryEntry e in (IDictionary)v) parts.Add(Format(e.Key) + ":" + Format(e.Value));
            return "{" + string.Join(",", parts) + "}";
        }
        if (v is IEnumerable) {
            var parts = new List<string>();
            foreach (object e in (IEnumerable)v) parts.Add(Format(e));
            return "[" + string.Join(",", parts) + "]";
        }
        throw new Exception("cannot dump " + v.GetType());
    }

    static object ParseValue(Type t, string s) {
        if (s == "~") return null;
        if (t == typeof(int)) return int.Parse(s);
        if (t == typeof(bool)) return s == "true";
        if (t == typeof(float)) return BitConverter.ToSingle(BitConverter.GetBytes(Convert.ToUInt32(s, 16)), 0);
        if (t == typeof(string)) return Unescape(s);
        if (t == typeof(Point3)) {
            string[] n = s.Split(' ');
            return new Point3 { x = int.Parse(n[0]), y = int.Parse(n[1]), z = int.Parse(n[2]) };
        }
        string[] items = Items(s);
        if (t.IsArray) {
            Array a = Array.CreateInstance(t.GetElementType(), items.Length);
            for (int i = 0; i < items.Length; i++) a.SetValue(ParseValue(t.GetElementType(), items[i]), i);
            return a;
        }
        object o = Activator.CreateInstance(t);
        if (o is IDictionary) {
            Type[] kv = t.BaseType.BaseType.GetGenericArguments();
            foreach (string item in items) {
                int colon = item.IndexOf(':');
                ((IDictionary)o).Add(ParseValue(kv[0], item.Substring(0, colon)), ParseValue(kv[1], item.Substring(colon + 1)));
            }
        } else {
            Type element = t.GetGenericArguments()[0];
            foreach (string item in items) ((IList)o).Add(ParseValue(element, item));
        }
        return o;
    }

    static string[] Items(string s) {
        string inner = s.Substring(1, s.Length - 2);
        return inner.Length == 0 ? new string[0] : inner.Split(',');
    }

    static string Escape(string s) {
        var sb = new StringBuilder();
        foreach (byte b in Encoding.UTF8.GetBytes(s)) {
            char c = (char)b;
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-') sb.Append(c);
            else sb.Append('%').Append(b.ToString("X2"));
        }
        return sb.ToString();
    }

    static string Unescape(string s) {
        var bytes = new List<byte>();
        for (int i = 0; i < s.Length; i++) {
            if (s[i] == '%') { bytes.Add(Convert.ToByte(s.Substring(i + 1, 2), 16)); i += 2; }
            else bytes.Add((byte)s[i]);
        }
        return Encoding.UTF8.GetString(bytes.ToArray());
    }
}

public static class SavePeer {
    static Type PayloadType(string name) {
        switch (name) {
            case "store": return typeof(cSaveDataComponent_VurnStore.cSaveDataVurnStore);
            case "player": return typeof(cSaveDataComponent_Player.cSaveDataPlayer);
            case "stats": return typeof(cSaveDataComponent_Stats.cSaveDataStats);
            case "achievements": return typeof(Varnel.SaveData.cSaveDataComponent_Achievements.cSaveDataAchievements);
            case "scores": return typeof(Varnel.SaveData.cSaveDataComponent_Scores.cSaveDataScores);
        }
        throw new Exception("unknown payload " + name);
    }

    static Aes Cipher(byte[] key, byte[] iv) {
        Aes aes = Aes.Create();
        aes.KeySize = 256;
        aes.Mode = CipherMode.CBC;
        aes.Padding = PaddingMode.PKCS7;
        aes.Key = key;
        aes.IV = iv;
        return aes;
    }

    static byte[] Serialize(object payload, byte[] key, SerializationBinder binder) {
        var formatter = new BinaryFormatter();
        if (binder != null) formatter.Binder = binder;
        var output = new MemoryStream();
        if (key == null) {
            formatter.Serialize(output, payload);
            return output.ToArray();
        }
        var iv = new byte[16];
        using (var rng = RandomNumberGenerator.Create()) rng.GetNonZeroBytes(iv);
        output.Write(iv, 0, iv.Length);
        using (Aes aes = Cipher(key, iv))
        using (var crypto = new CryptoStream(output, aes.CreateEncryptor(), CryptoStreamMode.Write)) {
            formatter.Serialize(crypto, payload);
            crypto.FlushFinalBlock();
            return output.ToArray();
        }
    }

    static object Deserialize(byte[] bytes, byte[] key) {
        var formatter = new BinaryFormatter();
        if (key == null) return formatter.Deserialize(new MemoryStream(bytes));
        var iv = new byte[16];
        Array.Copy(bytes, iv, 16);
        using (Aes aes = Cipher(key, iv))
        using (var crypto = new CryptoStream(new MemoryStream(bytes, 16, bytes.Length - 16), aes.CreateDecryptor(), CryptoStreamMode.Read)) {
            return formatter.Deserialize(crypto);
        }
    }

    static string Option(string[] args, string name) {
        for (int i = 0; i + 1 < args.Length; i++) if (args[i] == name) return args[i + 1];
        return null;
    }

    public static int Main(string[] args) {
        try {
            string keyText = Option(args, "--key");
            byte[] key = keyText == null ? null : Convert.FromBase64String(keyText);
            Type type = PayloadType(args[1]);
            switch (args[0]) {
                case "write": {
                    SerializationBinder binder = null;
                    string rename = Option(args, "--rename");
                    if (rename != null) {
                        string[] parts = rename.Split('=');
                        binder = new RenamingBinder(new Dictionary<string, string> { { parts[0], parts[1] } });
                    }
                    object payload = Dump.Parse(type, File.ReadAllText(args[2]));
                    File.WriteAllBytes(args[3], Serialize(payload, key, binder));
                    return 0;
                }
                case "read": {
                    object payload = Deserialize(File.ReadAllBytes(args[2]), key);
                    if (payload.GetType() != type) throw new Exception("root is a " + payload.GetType());
                    File.WriteAllText(args[3], Dump.Write(payload));
                    return 0;
                }
                case "bench": return Bench(Deserialize(File.ReadAllBytes(args[2]), key), int.Parse(args[3]), key);
            }
            throw new Exception("unknown command " + args[0]);
        } catch (Exception e) {
            Console.Error.WriteLine("SavePeer: " + e);
            return 1;
        }
    }

    // Nanoseconds per write and per read of the payload in memory, after a warm-up.
    static int Bench(object payload, int iterations, byte[] key) {
        byte[] bytes = Serialize(payload, key, null);
        for (int i = 0; i < iterations / 10 + 1; i++) Deserialize(Serialize(payload, key, null), key);
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++) Serialize(payload, key, null);
        double writeNs = watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
        watch.Restart();
        for (int i = 0; i < iterations; i++) Deserialize(bytes, key);
        double readNs = watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
        Console.WriteLine("{{\"write_ns\":{0:F0},\"read_ns\":{1:F0},\"bytes\":{2}}}", writeNs, readNs, bytes.Length);
        return 0;
    }
}
